#pragma once
// Reading a command's plain words (numbers, whole numbers, flags, vectors), each with a message
// naming the word when it is not what the command needs.

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioStep.h"

#include <glm/vec3.hpp>

#include <span>
#include <string_view>

namespace qf {

// What the time commands take, so that no line asks for a run that would not end.
inline constexpr long long maxFrameCount = 1'000'000; ///< frames N: 4.6 hours of 1/60 s frames
inline constexpr double maxFrameSeconds = 1.0;        ///< frames N DT: one frame's length
inline constexpr double maxRunSeconds = 3600.0;       ///< advance and wait-until ... within
inline constexpr double maxTimeScale = 100.0;         ///< timescale V

StepResult readNumber(const ScenarioToken& word, std::string_view what, double& out);
/// A number a float holds (as scene files take it: 1e300 is refused, not turned into infinity).
StepResult readFloat(const ScenarioToken& word, std::string_view what, float& out);
/// A number from 0 to `most`, for the time commands.
StepResult readNumberUpTo(const ScenarioToken& word, std::string_view what, double most, double& out);
StepResult readInteger(const ScenarioToken& word, std::string_view what, long long& out);
StepResult readBool(const ScenarioToken& word, std::string_view what, bool& out);
/// Three numbers X Y Z, each one a float holds.
StepResult readVector(std::span<const ScenarioToken> words, std::string_view what, glm::vec3& out);

} // namespace qf
