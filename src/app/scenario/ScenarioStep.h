#pragma once
// What one scenario command came to: it went through, an expectation failed (exit 1), or the line
// is written wrong (exit 2). The message says what without the "FILE:LINE: " the runner adds.

#include <string>

namespace qf {

enum class StepStatus { Ok, Failed, Malformed };

struct StepResult {
    StepStatus status = StepStatus::Ok;
    std::string message;

    bool ok() const { return status == StepStatus::Ok; }
};

inline StepResult stepOk() {
    return {};
}
inline StepResult stepFailed(std::string message) {
    return {StepStatus::Failed, std::move(message)};
}
inline StepResult stepMalformed(std::string message) {
    return {StepStatus::Malformed, std::move(message)};
}
/// The failure of a check, in the one shape every check uses: "expected WHAT EXPECTED, got ACTUAL".
inline StepResult stepMismatch(const std::string& what, const std::string& expected,
                               const std::string& actual) {
    return stepFailed("expected " + what + " " + expected + ", got " + actual);
}

} // namespace qf
