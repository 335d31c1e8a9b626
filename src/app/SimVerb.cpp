/*
 * Turns a command line of scenario files into runs and an exit code. runSim settles the options
 * and finds the assets before it opens a file, then gives each name to runFile, which parses the
 * script, builds an engine, checks the script with validate() and plays it with run(). Help and
 * pass lines go to out; problems, statistics and the echoed log go to err.
 */
#include "app/SimVerb.h"

#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "app/frontend/FrameStats.h"
#include "app/replay/TapeRecorder.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/scene/SceneManager.h"

#include <chrono>
#include <ostream>

namespace qf {

namespace {

// The header waits for the first error line, so a log without errors prints nothing.
void printLogErrors(const Log& log, std::ostream& err) {
    bool header = false;
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        if (!header) err << "log errors:\n";
        header = true;
        err << "  " << printableText(line.text) << "\n";
    }
}

struct SimSettings {
    bool verbose = false;
    bool stats = false;
    std::filesystem::path record; ///< --record: the replay tape of the run
};

// A tape that cannot hold everything the scenario did still records, and its replay will go its
// own way from the first such command: say where.
void reportUncarried(const std::vector<std::string>& uncarried, std::ostream& err) {
    if (uncarried.empty()) return;
    err << "sim: --record: the tape holds input only; these commands change the game directly, so a "
           "replay will differ from the first of them:\n";
    for (const auto& where : uncarried) err << "  " << printableText(where) << "\n";
}

int runFile(const std::string& file, const CommonOptions& common, const SimSettings& s, std::ostream& out,
            std::ostream& err) {
    // Parsing comes before the engine is built, so a file that does not parse returns 2 without
    // one.
    ScenarioParse parse = readScenario(file);
    if (parse.error) {
        err << printableText(*parse.error) << "\n";
        return 2;
    }
    auto engine = makeEngine(common, s.verbose);
    // Dumps and the echoed log share the error stream, so they read in the order they happened.
    engine->log().setEchoStream(&err);
    ScenarioRunner runner(*engine, parse.script, err);
    // The tape starts ahead of loadProject() and validate(); one that cannot start ends the run
    // with 1 before either.
    if (!s.record.empty()) {
        std::string error;
        if (!TapeRecorder::attach(*engine).start(s.record, {.recordedBy = "sim " + file}, error)) {
            err << "sim: --record: " << printableText(error) << "\n";
            return 1;
        }
    }
    // A project error does not end the run here. The runner is told of it before validate(), and
    // the result of validate() decides whether run() is called.
    if (auto error = engine->service<SceneManager>().loadProject()) runner.noteProjectError(error->text());
    StepResult result = runner.validate();
    // Timed from after the project load and validate(), so the wall time is that of run() alone.
    auto started = std::chrono::steady_clock::now();
    if (result.ok()) result = runner.run();
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    if (!s.record.empty()) {
        std::string error;
        // The tape is finished after a failed run too. Failing to write it turns a pass into
        // Failed, and so into exit 1, but an earlier failure keeps its own status and message.
        if (!engine->service<TapeRecorder>().finish(error)) {
            err << "sim: --record: " << printableText(error) << "\n";
            if (result.ok()) result = {StepStatus::Failed, "the tape could not be written"};
        }
        reportUncarried(runner.uncarried(), err);
    }
    if (s.stats) {
        const Clock& clock = engine->clock();
        err << speedLine("sim: " + file, clock.frameCount(), clock.realTime(), wall.count()) << "\n";
    }
    engine->shutdown();
    if (result.ok()) {
        out << "sim: " << printableText(file) << ": OK (" << runner.commandsRun() << " commands)\n";
        return 0;
    }
    err << printableText(result.message) << "\n";
    // Malformed exits with 2, as a parse error does, and prints no log lines. Other failures exit
    // with 1 and list the log's errors, unless --verbose has echoed them already.
    if (result.status == StepStatus::Malformed) return 2;
    if (!s.verbose) printLogErrors(engine->log(), err);
    return 1;
}

} // namespace

int runSim(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    SimSettings settings;
    OptionParser parser(
        "quietfoot sim [OPTIONS] FILE...",
        "Runs scenario files headless (see docs/scenarios.md); exit 1 on a failed expectation, "
        "2 on a malformed file.");
    addCommonOptions(parser, common);
    parser.flag("--verbose", "echo the engine log while the scenarios run", settings.verbose);
    parser.flag("--stats", "print each file's game seconds per wall second (loads included)", settings.stats);
    parser.value("--record", "FILE", "write the run's replay tape to FILE (one scenario file only)",
                 [&settings](std::string_view v) -> std::optional<std::string> {
                     // An empty path stands for "no recording" in SimSettings, so an empty name
                     // would pass as if the option were absent.
                     if (v.empty()) return "the file name is empty";
                     settings.record = v;
                     return std::nullopt;
                 });
    std::vector<std::string> files;
    auto parsed = parser.parse(args, files);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    // All files would share the one tape path. Rewriting the parse result as an Error sends this
    // case through the report below, with the short usage and exit 2.
    if (parsed.outcome == OptionParser::Outcome::Run && !settings.record.empty() && files.size() > 1)
        parsed = {OptionParser::Outcome::Error,
                  "--record writes the tape of one scenario file, got " + std::to_string(files.size())};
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
        if (int code = runFile(file, common, settings, out, err); code != 0) return code;
    return 0;
}

} // namespace qf
