#pragma once
// The scenario command table, in groups: set-up and time, acting, checking the state, comparing
// values, checking what happened since the last check of the same kind, counting events since a
// mark, and waiting. Each entry gives the command's name, how it is written (for messages and the
// reference page), how many words it takes, an optional check of its words and what it does. The
// runner checks the word counts, and runs the checks, before a scenario starts.

#include "app/scenario/ScenarioContext.h"

#include <cstddef>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace qf {

/// What the check before the run knows of the file so far: the marks set by earlier lines.
struct ScenarioPlan {
    std::set<std::string, std::less<>> marks;
};

using CommandRun = StepResult (*)(ScenarioContext& ctx, const ScenarioCommand& command);
/// Checks a command's words before anything runs (the word count is already checked).
using CommandCheck = StepResult (*)(const ScenarioCommand& command, ScenarioPlan& plan);

struct CommandInfo {
    std::string_view name;
    std::string_view usage;
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    CommandRun run = nullptr;
    CommandCheck check = nullptr;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

std::span<const CommandInfo> setupCommands();
std::span<const CommandInfo> actionCommands();
std::span<const CommandInfo> checkCommands();
std::span<const CommandInfo> compareCommands();
std::span<const CommandInfo> historyCommands();
std::span<const CommandInfo> countCommands();
std::span<const CommandInfo> waitCommands();
std::span<const CommandInfo> adsCommands();

/// The command of that name, or nullptr.
const CommandInfo* findCommand(std::string_view name);
/// A command's name, word count and words as far as they can be checked before the run.
StepResult checkCommand(const ScenarioCommand& command, ScenarioPlan& plan);

/// Commands of subsystems that do not exist yet; using one is an error, never a silent pass.
std::span<const std::string_view> unavailableCommands();

} // namespace qf
