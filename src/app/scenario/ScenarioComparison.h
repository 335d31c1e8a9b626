#pragma once
// How a checking command compares what it found with what the scenario expects. The words after
// the thing compared are an optional operator and the expected value:
//
//   VALUE...  or  = VALUE...   equal; numbers within the usual tolerance (1e-4, relative above 1)
//   ~ VALUE... TOL             every number within TOL of the value's (absolute; degrees for a
//                              rotation), give or take the rounding of a single-precision field
//   < N   <= N   > N   >= N    a number against N
//
// An operator is an unquoted word, so a text that is one ("<") is written in quotes. Reading the
// words needs nothing of the game, so a malformed comparison is reported before anything runs.

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioStep.h"
#include "app/scenario/ScenarioValues.h"

#include <span>
#include <string>

namespace qf {

enum class CompareOp { Equal, Near, Less, LessEqual, Greater, GreaterEqual };

struct Comparison {
    CompareOp op = CompareOp::Equal;
    bool written = false;                 ///< the operator was written (`= 3` rather than `3`)
    std::span<const ScenarioToken> value; ///< the expected value's words
    double tolerance = kScenarioTolerance;
    double number = 0.0; ///< for the ordering operators, the N

    /// `<`, `<=`, `>` or `>=`: the value is one number and only numbers compare.
    bool orders() const;
    /// Whether `actual` compares as asked with `expected` (N for the ordering operators).
    bool holds(double expected, double actual) const;
    /// The expected side as a message shows it: "3", "< 3", "within 0.01 of 1.5".
    std::string expectedText(const std::string& valueText) const;
};

/// Whether the word is one of the operators above.
bool isOperatorWord(const ScenarioToken& word);

/// Reads "[OP] VALUE..." from `words` (which must not be empty).
StepResult readComparison(std::span<const ScenarioToken> words, Comparison& out);
/// The same, where the value must be one number: `OP N`, `N`, or `~ N TOL`.
StepResult readNumberComparison(std::span<const ScenarioToken> words, Comparison& out, double& expected);

/// Two numbers within `tolerance` of each other (absolute, give or take a float's rounding).
bool numbersWithin(double expected, double actual, double tolerance);
/// Two JSON values, every number within `tolerance` of the other (as numbersWithin).
bool jsonWithin(const Json& expected, const Json& actual, double tolerance);

} // namespace qf
