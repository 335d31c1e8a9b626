#pragma once
// ScenarioRunner: runs one parsed scenario against an engine, command by command, and stops at the
// first that does not go through. validate() first checks every command's name, word count and
// the words its table entry can check without the game (comparisons, counts, marks, waits), so a
// malformed file fails before anything runs. Messages start with "FILE:LINE: ".
//
//   ScenarioRunner runner(engine, parsed.script, std::cout);
//   StepResult result = runner.validate();
//   if (result.ok()) result = runner.run();

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioContext.h"

#include <iosfwd>

namespace qf {

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, const ScenarioScript& script, std::ostream& out);

    StepResult validate() const;
    StepResult run();

    /// Why assets/project.json did not load, for the message of a failed `load`.
    void noteProjectError(std::string error) { ctx_.projectError = std::move(error); }
    std::size_t commandsRun() const { return commandsRun_; }
    /// While a replay tape records: the commands run that it cannot carry ("FILE:LINE: set").
    const std::vector<std::string>& uncarried() const { return uncarried_; }

private:
    ScenarioContext ctx_;
    std::size_t commandsRun_ = 0;
    std::vector<std::string> uncarried_;
};

} // namespace qf
