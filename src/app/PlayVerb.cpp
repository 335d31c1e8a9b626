#include "app/PlayVerb.h"

#include "app/CommonOptions.h"
#include "app/HeadlessRunner.h"
#include "app/OptionParser.h"
#include "app/TextValues.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <ostream>

namespace qf {

namespace {

struct PlayOptions {
    CommonOptions common;
    bool headless = false;
    std::string scene;
    HeadlessRunner::Limits limits;
};

OptionParser playParser(PlayOptions& o) {
    OptionParser parser("quietfoot play [OPTIONS]",
                        "Plays the game from the first scene of the build list (headless for now).");
    addCommonOptions(parser, o.common);
    parser.flag("--headless", "run without a window (the only mode until the desktop front end exists)",
                o.headless);
    parser.value("--scene", "NAME", "start at this scene of the build list instead",
                 [&o](std::string_view v) -> std::optional<std::string> {
                     if (v.empty()) return "the scene name is empty";
                     o.scene = v;
                     return std::nullopt;
                 });
    parser.value("--quit-after", "SECONDS", "stop after this much game time at 60 frames a second",
                 [&o](std::string_view v) -> std::optional<std::string> {
                     auto s = parseNumber(v);
                     if (!s || *s < 0)
                         return "expected a number of seconds of 0 or more, got \"" + std::string(v) + "\"";
                     o.limits.seconds = *s;
                     return std::nullopt;
                 });
    parser.value("--frames", "N", "stop after N frames",
                 [&o](std::string_view v) -> std::optional<std::string> {
                     auto n = parseUnsigned(v);
                     if (!n) return "expected a whole number of frames, got \"" + std::string(v) + "\"";
                     o.limits.frames = *n;
                     return std::nullopt;
                 });
    return parser;
}

// The scene to start at, or the reason there is none.
std::optional<std::string> startScene(Engine& engine, const PlayOptions& o, std::ostream& err) {
    // The scene manager logs its errors, and play echoes the log: no need to print them twice.
    if (engine.scenes().loadProject()) {
        err << "play: cannot start without the project settings\n";
        return std::nullopt;
    }
    if (!o.scene.empty()) return o.scene;
    const auto& build = engine.scenes().project().buildScenes;
    if (build.empty()) {
        err << "play: the build list of " << (o.common.assetsDir / "project.json").string() << " is empty\n";
        return std::nullopt;
    }
    return build.front();
}

} // namespace

int runPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    PlayOptions o;
    OptionParser parser = playParser(o);
    std::vector<std::string> operands;
    auto parsed = parser.parse(args, operands);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error || !operands.empty()) {
        err << "play: " << (parsed.error.empty() ? "unexpected argument " + operands.front() : parsed.error)
            << "\n"
            << parser.usage();
        return 2;
    }
    finishCommonOptions(o.common);
    auto engine = makeEngine(o.common, true);
    auto scene = startScene(*engine, o, err);
    if (!scene) return 1;
    if (!engine->scenes().loadNow(*scene).empty()) {
        err << "play: cannot start: scene " << *scene << " did not load\n";
        return 1;
    }

    HeadlessRunner runner(*engine);
    auto stop = runner.run(o.limits);
    engine->log().debug("play: " + std::string(stopName(stop)) + " after " +
                        std::to_string(runner.framesRun()) + " frame(s)");
    engine->shutdown();
    return 0;
}

} // namespace qf
