/*
 * Turns single scenario words into numbers, flags and vectors, or into a malformed result that
 * names the value wanted and shows the word found. The scalar readers refuse quoted words, since
 * quotes mark text. The float, bounded and vector readers build on the plain number reader, so
 * they share its parsing and its messages.
 */
#include "app/scenario/ScenarioArgs.h"

#include "app/TextValues.h"
#include "platform/math/FloatText.h"

#include <cmath>
#include <limits>
#include <string>

namespace qf {

namespace {
StepResult wrong(const ScenarioToken& word, std::string_view what, std::string_view kind) {
    return stepMalformed(std::string(what) + " must be " + std::string(kind) + ", got \"" + word.text + "\"");
}
} // namespace

StepResult readNumber(const ScenarioToken& word, std::string_view what, double& out) {
    auto n = word.quoted ? std::nullopt : parseNumber(word.text);
    if (!n) return wrong(word, what, "a number");
    out = *n;
    return stepOk();
}

// Leaves out untouched when the word is refused.
StepResult readFloat(const ScenarioToken& word, std::string_view what, float& out) {
    double value = 0;
    if (auto r = readNumber(word, what, value); !r.ok()) return r;
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined behaviour.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return stepMalformed(std::string(what) + " must be a number a float holds, got " + word.text);
    out = static_cast<float>(value);
    return stepOk();
}

// The number is stored before its range is tested, so out already holds the refused value on a
// range failure; use it only after an ok result.
StepResult readNumberUpTo(const ScenarioToken& word, std::string_view what, double most, double& out) {
    if (auto r = readNumber(word, what, out); !r.ok()) return r;
    if (out < 0) return stepMalformed(std::string(what) + " must be 0 or more, got " + word.text);
    if (out > most)
        return stepMalformed(std::string(what) + " must be at most " + floatText(most) + ", got " +
                             word.text);
    return stepOk();
}

StepResult readInteger(const ScenarioToken& word, std::string_view what, long long& out) {
    auto n = word.quoted ? std::nullopt : parseInteger(word.text);
    if (!n) return wrong(word, what, "a whole number");
    out = *n;
    return stepOk();
}

StepResult readBool(const ScenarioToken& word, std::string_view what, bool& out) {
    auto b = word.quoted ? std::nullopt : parseBool(word.text);
    if (!b) return wrong(word, what, "true or false");
    out = *b;
    return stepOk();
}

StepResult readVector(std::span<const ScenarioToken> words, std::string_view what, glm::vec3& out) {
    if (words.size() != 3) return stepMalformed(std::string(what) + " needs three numbers X Y Z");
    // Components are written as they are read: for "1 2 x" the result is malformed, but out
    // already has 1 and 2.
    for (int i = 0; i < 3; ++i)
        if (auto r = readFloat(words[static_cast<std::size_t>(i)], what, out[i]); !r.ok()) return r;
    return stepOk();
}

} // namespace qf
