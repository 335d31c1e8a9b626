#include "app/scenario/ScenarioRunner.h"

#include <algorithm>

namespace qf {

namespace {

StepResult at(const ScenarioCommand& c, StepResult result) {
    if (!result.ok()) result.message = c.where() + ": " + result.message;
    return result;
}

StepResult checkCommand(const ScenarioCommand& c) {
    auto unavailable = unavailableCommands();
    if (std::find(unavailable.begin(), unavailable.end(), c.name) != unavailable.end())
        return stepMalformed("command " + c.name + " is not available yet");
    const CommandSpec* spec = ScenarioRunner::find(c.name);
    if (!spec) return stepMalformed("unknown command " + c.name);
    if (c.args.size() < spec->minArgs || c.args.size() > spec->maxArgs) {
        return stepMalformed(c.name + " takes " + std::string(spec->usage) + ", got " +
                             std::to_string(c.args.size()) + " word(s)");
    }
    return stepOk();
}

constexpr std::string_view unavailable[] = {"expect anim", "expect played", "expect no-played",
                                            "ads-ready",   "ads-event",     "expect ads-call"};

} // namespace

std::span<const std::string_view> unavailableCommands() {
    return unavailable;
}

ScenarioRunner::ScenarioRunner(Engine& engine, const ScenarioScript& script, std::ostream& out)
    : ctx_(engine, script, out) {}

const CommandSpec* ScenarioRunner::find(std::string_view name) {
    for (auto group : {setupCommands(), actionCommands(), checkCommands(), historyCommands()}) {
        for (const CommandSpec& spec : group)
            if (spec.name == name) return &spec;
    }
    return nullptr;
}

StepResult ScenarioRunner::validate() const {
    for (const ScenarioCommand& c : ctx_.script.commands)
        if (auto r = checkCommand(c); !r.ok()) return at(c, r);
    return stepOk();
}

StepResult ScenarioRunner::run() {
    for (const ScenarioCommand& c : ctx_.script.commands) {
        if (auto r = checkCommand(c); !r.ok()) return at(c, r);
        if (auto r = find(c.name)->run(ctx_, c); !r.ok()) return at(c, r);
        ++commandsRun_;
    }
    return stepOk();
}

} // namespace qf
