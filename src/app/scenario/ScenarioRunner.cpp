/*
 * Checks and runs a script's commands in order, finding each by name in the command tables.
 * validate and run each start a fresh ScenarioPlan and hand it from check to check, so a check can
 * build on what earlier ones left there. Both stop at the first result that is not ok and put the
 * command's place before its message.
 */
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioTape.h"

#include <algorithm>

namespace qf {

namespace {

StepResult at(const ScenarioCommand& c, StepResult result) {
    if (!result.ok()) result.message = c.where() + ": " + result.message;
    return result;
}

} // namespace

StepResult checkCommand(const ScenarioCommand& c, ScenarioPlan& plan) {
    auto unavailable = unavailableCommands();
    if (std::find(unavailable.begin(), unavailable.end(), c.name) != unavailable.end())
        return stepMalformed("command " + c.name + " is not available yet");
    const CommandInfo* command = findCommand(c.name);
    if (!command) return stepMalformed("unknown command " + c.name);
    // Counted before the command's own check, which can therefore rely on at least minArgs words
    // being there.
    if (c.args.size() < command->minArgs || c.args.size() > command->maxArgs) {
        return stepMalformed(c.name + " takes " + std::string(command->usage) + ", got " +
                             std::to_string(c.args.size()) + " word(s)");
    }
    return command->check ? command->check(c, plan) : stepOk();
}

const CommandInfo* findCommand(std::string_view name) {
    for (auto group : {setupCommands(), actionCommands(), checkCommands(), compareCommands(),
                       historyCommands(), countCommands(), waitCommands(), adsCommands()}) {
        for (const CommandInfo& command : group)
            if (command.name == name) return &command;
    }
    return nullptr;
}

std::span<const std::string_view> unavailableCommands() {
    return {}; // none at present
}

ScenarioRunner::ScenarioRunner(Engine& engine, const ScenarioScript& script, std::ostream& out)
    : ctx_(engine, script, out) {}

StepResult ScenarioRunner::validate() const {
    ScenarioPlan plan;
    for (const ScenarioCommand& c : ctx_.script.commands)
        if (auto r = checkCommand(c, plan); !r.ok()) return at(c, r);
    return stepOk();
}

StepResult ScenarioRunner::run() {
    ScenarioPlan plan;
    for (const ScenarioCommand& c : ctx_.script.commands) {
        // Checking again here keeps run usable without validate, and guarantees that findCommand
        // below does not return null.
        if (auto r = checkCommand(c, plan); !r.ok()) return at(c, r);
        // Noted before the command runs, so one that then fails is still listed, though
        // commandsRun_ does not count it.
        tapeCommand(ctx_.engine, c, uncarried_);
        if (auto r = findCommand(c.name)->run(ctx_, c); !r.ok()) return at(c, r);
        ++commandsRun_;
    }
    return stepOk();
}

} // namespace qf
