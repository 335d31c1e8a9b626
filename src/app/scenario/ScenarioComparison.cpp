/*
 * Splits the words of a check into an operator, an expected value and, for `~`, a tolerance, then
 * applies them to numbers or JSON values. Reading comes first and fills a Comparison; holds() and
 * expectedText() then work from that. One operator table serves both reading and messages, so a
 * new operator needs an entry there as well as a case in holds().
 */
#include "app/scenario/ScenarioComparison.h"

#include "app/scenario/ScenarioArgs.h"
#include "platform/math/FloatText.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

struct OperatorName {
    std::string_view word;
    CompareOp op;
};

constexpr OperatorName operators[] = {
    {"=", CompareOp::Equal},      {"~", CompareOp::Near},    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
};

std::string_view wordOf(CompareOp op) {
    for (const auto& [word, o] : operators)
        if (o == op) return word;
    return "=";
}

} // namespace

bool Comparison::orders() const {
    return op == CompareOp::Less || op == CompareOp::LessEqual || op == CompareOp::Greater ||
           op == CompareOp::GreaterEqual;
}

// The actual value stands on the left of the operator: `< 5` with an actual value of 3 asks
// whether 3 < 5 and holds.
bool Comparison::holds(double expected, double actual) const {
    switch (op) {
    case CompareOp::Equal:
        return numbersNear(expected, actual);
    case CompareOp::Near:
        return numbersWithin(expected, actual, tolerance);
    case CompareOp::Less:
        return actual < expected;
    case CompareOp::LessEqual:
        return actual <= expected;
    case CompareOp::Greater:
        return actual > expected;
    case CompareOp::GreaterEqual:
        return actual >= expected;
    }
    return false;
}

// A plain `3` is shown as "3" and a written `= 3` as "= 3", so the message repeats the form used
// in the scenario.
std::string Comparison::expectedText(const std::string& valueText) const {
    if (op == CompareOp::Equal) return written ? "= " + valueText : valueText;
    if (op == CompareOp::Near) return "within " + floatText(tolerance) + " of " + valueText;
    return std::string(wordOf(op)) + " " + valueText;
}

bool isOperatorWord(const ScenarioToken& word) {
    if (word.quoted) return false;
    for (const auto& [text, op] : operators)
        if (word.text == text) return true;
    return false;
}

// The value is a view of the caller's words, not a copy, so those words must outlive the
// Comparison.
StepResult readComparison(std::span<const ScenarioToken> words, Comparison& out) {
    // Clears whatever an earlier read left, so without an operator the result is a plain Equal
    // with the default tolerance.
    out = Comparison{};
    out.value = words;
    if (words.empty() || !isOperatorWord(words.front())) return stepOk();
    const std::string& word = words.front().text;
    out.written = true;
    for (const auto& [text, op] : operators)
        if (word == text) out.op = op;
    out.value = words.subspan(1);
    if (out.orders()) {
        // Once this passes, the N is in out.number, which is where readNumberComparison takes it
        // from.
        if (out.value.size() != 1) return stepMalformed(word + " takes one number, as in " + word + " 2.5");
        return readNumber(out.value[0], "the number after " + word, out.number);
    }
    if (out.op == CompareOp::Near) {
        // One word after `~` could be the value or the tolerance, so at least two are needed.
        if (out.value.size() < 2) return stepMalformed("~ takes a value and a tolerance, as in ~ 1.5 0.01");
        if (auto r = readNumber(out.value.back(), "the tolerance", out.tolerance); !r.ok()) return r;
        if (out.tolerance < 0)
            return stepMalformed("the tolerance must be 0 or more, got " + out.value.back().text);
        // The tolerance is the last word and is cut off the value: `~ 1 2 3 0.1` leaves the value
        // 1 2 3 with a tolerance of 0.1.
        out.value = out.value.first(out.value.size() - 1);
        return stepOk();
    }
    if (out.value.empty()) return stepMalformed("= takes the expected value after it");
    return stepOk();
}

StepResult readNumberComparison(std::span<const ScenarioToken> words, Comparison& out, double& expected) {
    if (auto r = readComparison(words, out); !r.ok()) return r;
    if (out.orders()) {
        expected = out.number;
        return stepOk();
    }
    // The count is taken after the operator and tolerance are removed, so `~ 1.5 0.01` counts as
    // one word.
    if (out.value.size() != 1)
        return stepMalformed("expected one number to compare with, got " + std::to_string(out.value.size()) +
                             " word(s)");
    return readNumber(out.value[0], "the expected number", expected);
}

bool numbersWithin(double expected, double actual, double tolerance) {
    // Fields are mostly single precision: 1.1f reads as 1.10000002, which `~ 1 0.1` should accept.
    const double rounding = 1e-6 * std::max({1.0, std::abs(expected), std::abs(actual)});
    return std::abs(expected - actual) <= tolerance + rounding;
}

// Walks both values together and applies the tolerance at each pair of numbers. Pairs of other or
// differing kinds, such as a string against a number, must be equal exactly.
bool jsonWithin(const Json& expected, const Json& actual, double tolerance) {
    if (expected.is_number() && actual.is_number())
        return numbersWithin(expected.get<double>(), actual.get<double>(), tolerance);
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!jsonWithin(expected[i], actual[i], tolerance)) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        // With equal sizes, finding each expected key in actual proves that actual has no extra
        // keys.
        if (expected.size() != actual.size()) return false;
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !jsonWithin(value, actual[key], tolerance)) return false;
        return true;
    }
    return expected == actual;
}

} // namespace qf
