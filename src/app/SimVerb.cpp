#include "app/SimVerb.h"

#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <ostream>

namespace qf {

namespace {

void printLogErrors(const Log& log, std::ostream& err) {
    bool header = false;
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        if (!header) err << "log errors:\n";
        header = true;
        err << "  " << line.text << "\n";
    }
}

int runFile(const std::string& file, const CommonOptions& common, bool verbose, std::ostream& out,
            std::ostream& err) {
    ScenarioParse parse = readScenario(file);
    if (parse.error) {
        err << *parse.error << "\n";
        return 2;
    }
    auto engine = makeEngine(common, verbose);
    // Dumps and the echoed log share the error stream, so they read in the order they happened.
    engine->log().setEchoStream(&err);
    ScenarioRunner runner(*engine, parse.script, err);
    if (auto error = engine->scenes().loadProject()) runner.noteProjectError(error->text());
    StepResult result = runner.validate();
    if (result.ok()) result = runner.run();
    engine->shutdown();
    if (result.ok()) {
        out << "sim: " << file << ": OK (" << runner.commandsRun() << " commands)\n";
        return 0;
    }
    err << result.message << "\n";
    if (result.status == StepStatus::Malformed) return 2;
    if (!verbose) printLogErrors(engine->log(), err);
    return 1;
}

} // namespace

int runSim(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    bool verbose = false;
    OptionParser parser(
        "quietfoot sim [OPTIONS] FILE...",
        "Runs scenario files headless (see docs/scenarios.md); exit 1 on a failed expectation, "
        "2 on a malformed file.");
    addCommonOptions(parser, common);
    parser.flag("--verbose", "echo the engine log while the scenarios run", verbose);
    std::vector<std::string> files;
    auto parsed = parser.parse(args, files);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error || files.empty()) {
        err << "sim: " << (parsed.error.empty() ? "no scenario file given" : parsed.error) << "\n"
            << parser.shortUsage();
        return 2;
    }
    if (auto problem = locateAssets(common, programFolder())) {
        err << "sim: " << *problem << "\n";
        return 1;
    }
    finishCommonOptions(common);
    for (const auto& file : files)
        if (int code = runFile(file, common, verbose, out, err); code != 0) return code;
    return 0;
}

} // namespace qf
