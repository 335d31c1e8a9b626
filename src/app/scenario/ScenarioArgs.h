#pragma once
// Reading a command's plain words (numbers, whole numbers, flags, vectors), each with a message
// naming the word when it is not what the command needs.

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioStep.h"

#include <glm/vec3.hpp>

#include <span>
#include <string_view>

namespace qf {

StepResult readNumber(const ScenarioToken& word, std::string_view what, double& out);
StepResult readInteger(const ScenarioToken& word, std::string_view what, long long& out);
StepResult readBool(const ScenarioToken& word, std::string_view what, bool& out);
/// Three numbers X Y Z.
StepResult readVector(std::span<const ScenarioToken> words, std::string_view what, glm::vec3& out);

} // namespace qf
