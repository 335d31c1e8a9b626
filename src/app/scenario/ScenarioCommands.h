#pragma once
// The scenario command table, in groups: set-up and time, acting, checking the state, and checking
// what happened since the last check of the same kind. Each entry gives
// the command's name, how it is written (for messages and the reference page), how many words it
// takes and what it does. The runner checks the word counts before a scenario starts.

#include "app/scenario/ScenarioContext.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

namespace qf {

using CommandRun = StepResult (*)(ScenarioContext& ctx, const ScenarioCommand& command);

struct CommandInfo {
    std::string_view name;
    std::string_view usage;
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    CommandRun run = nullptr;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

std::span<const CommandInfo> setupCommands();
std::span<const CommandInfo> actionCommands();
std::span<const CommandInfo> checkCommands();
std::span<const CommandInfo> historyCommands();

/// Commands of subsystems that do not exist yet; using one is an error, never a silent pass.
std::span<const std::string_view> unavailableCommands();

} // namespace qf
