// Set-up and time: seed, preferences, scene loads, the device's clock and traits, and frames.
#include "app/TextValues.h"
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioTape.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace qf {

namespace {

// The frame length when `frames` is given no DT, and the fixed step that `advance` runs at.
constexpr double kFrame = 1.0 / 60.0;

// A quoted word is refused before it is parsed, so `seed 5` works and `seed "5"` is malformed. The
// value is written to the tape only after it has parsed, so a malformed seed leaves both the
// generator and the tape as they were.
StepResult seed(ScenarioContext& ctx, const ScenarioCommand& c) {
    auto value = c.args[0].quoted ? std::nullopt : parseUnsigned(c.args[0].text);
    if (!value)
        return stepMalformed("the seed must be a whole number of 0 or more, got \"" + c.args[0].text + "\"");
    ctx.engine.random().reseed(*value);
    tapeSeed(ctx.engine, *value);
    return stepOk();
}

StepResult prefsInt(ScenarioContext& ctx, const ScenarioCommand& c) {
    // Read into a wider type than the preference holds, so that the range can be tested before the
    // cast: 2147483648 is reported as too large instead of being narrowed to another number.
    long long value = 0;
    if (auto r = readInteger(c.args[1], "the value", value); !r.ok()) return r;
    if (value < INT_MIN || value > INT_MAX)
        return stepMalformed("the value " + c.args[1].text + " does not fit 32 bits");
    ctx.engine.prefs().setInt(c.args[0].text, static_cast<int>(value));
    return stepOk();
}

StepResult prefsString(ScenarioContext& ctx, const ScenarioCommand& c) {
    ctx.engine.prefs().setString(c.args[0].text, c.args[1].text);
    return stepOk();
}

StepResult prefsClear(ScenarioContext& ctx, const ScenarioCommand&) {
    ctx.engine.prefs().deleteAll();
    return stepOk();
}

// A build-list name as it is; a relative file path from the scenario's folder when it is there.
std::string sceneToLoad(const ScenarioContext& ctx, const std::string& scene) {
    // The build list is asked first, so a listed name wins over a file of the same name in the
    // scenario's folder.
    const auto& build = ctx.engine.service<SceneManager>().project().buildScenes;
    if (std::find(build.begin(), build.end(), scene) != build.end()) return scene;
    std::filesystem::path path(scene);
    // With an error code `exists` returns false instead of throwing when the path cannot be
    // examined. The word then goes on unchanged, and the load decides what becomes of it.
    std::error_code ec;
    if (path.is_relative() && std::filesystem::exists(ctx.script.folder / path, ec))
        return (ctx.script.folder / path).string();
    return scene;
}

StepResult load(ScenarioContext& ctx, const ScenarioCommand& c) {
    const std::string scene = sceneToLoad(ctx, c.args[0].text);
    // Taped before the load runs and with the resolved name, so a load that fails is on the tape
    // too. The failure text below uses the word as the scenario wrote it.
    tapeLoad(ctx.engine, scene);
    auto errors = ctx.engine.service<SceneManager>().loadNow(scene);
    if (errors.empty()) return stepOk();
    std::string text = "load " + c.args[0].text + " failed:";
    for (const auto& e : errors) text += "\n  " + e.text();
    // A project that did not load may be why the scene is not found, so its error is added to the
    // scene's own errors.
    if (ctx.projectError) text += "\n  (the project did not load: " + *ctx.projectError + ")";
    return stepFailed(text);
}

StepResult clock(ScenarioContext& ctx, const ScenarioCommand& c) {
    auto local = parseIsoLocal(c.args[0].text);
    if (!local)
        return stepMalformed("expected a local date-time like 2026-12-23T07:30:00, got \"" + c.args[0].text +
                             "\"");
    // Starts at zero so that a clock without an offset passes the test below; after this the
    // optional is empty only when a second word was given and did not parse.
    std::optional<int64_t> offset = int64_t{0};
    if (c.args.size() > 1) offset = parseUtcOffset(c.args[1].text);
    if (!offset)
        return stepMalformed("expected a UTC offset like +01:00 or -05:30, got \"" + c.args[1].text + "\"");
    ctx.engine.deviceClock().set(*local, *offset);
    return stepOk();
}

StepResult dpi(ScenarioContext& ctx, const ScenarioCommand& c) {
    float value = 0;
    if (auto r = readFloat(c.args[0], "the pixel density", value); !r.ok()) return r;
    ctx.engine.app().setScreenDpi(value);
    return stepOk();
}

StepResult authoring(ScenarioContext& ctx, const ScenarioCommand& c) {
    bool value = false;
    if (auto r = readBool(c.args[0], "the authoring flag", value); !r.ok()) return r;
    ctx.engine.app().setAuthoringTool(value);
    return stepOk();
}

// Hands over one complete set, not additions: the words of this command are all it holds, repeated
// names count once, and `installed` with no words passes an empty set.
StepResult installed(ScenarioContext& ctx, const ScenarioCommand& c) {
    std::set<std::string> packages;
    for (const auto& word : c.args) packages.insert(word.text);
    ctx.engine.app().setInstalledPackages(std::move(packages));
    return stepOk();
}

StepResult loadStep(ScenarioContext& ctx, const ScenarioCommand& c) {
    float value = 0;
    if (auto r = readFloat(c.args[0], "the load step", value); !r.ok()) return r;
    // Tested after parsing, so that 0 and negative steps are malformed and never reach the scene
    // manager.
    if (value <= 0) return stepMalformed("the load step must be above 0, got " + c.args[0].text);
    ctx.engine.service<SceneManager>().setLoadStep(value);
    return stepOk();
}

// A count of 0 runs nothing and still succeeds.
StepResult runFrames(ScenarioContext& ctx, long long count, double dt) {
    for (long long i = 0; i < count; ++i) ctx.engine.runFrame(dt);
    return stepOk();
}

// Shared by the run and the check of `frames`, so both accept and refuse the same words. `dt` is
// written only when a second word is given; callers must set it to the default first.
StepResult readFrames(const ScenarioCommand& c, long long& count, double& dt) {
    if (auto r = readInteger(c.args[0], "the frame count", count); !r.ok()) return r;
    if (count < 0) return stepMalformed("the frame count must be 0 or more, got " + c.args[0].text);
    if (count > maxFrameCount)
        return stepMalformed("the frame count must be at most " + std::to_string(maxFrameCount) + ", got " +
                             c.args[0].text);
    if (c.args.size() > 1) return readNumberUpTo(c.args[1], "the frame length", maxFrameSeconds, dt);
    return stepOk();
}

StepResult frames(ScenarioContext& ctx, const ScenarioCommand& c) {
    long long count = 0;
    double dt = kFrame;
    if (auto r = readFrames(c, count, dt); !r.ok()) return r;
    return runFrames(ctx, count, dt);
}

// Parses into locals that are thrown away: only the verdict counts, and without a context no frame
// can run.
StepResult checkFrames(const ScenarioCommand& c, ScenarioPlan&) {
    long long count = 0;
    double dt = kFrame;
    return readFrames(c, count, dt);
}

StepResult advance(ScenarioContext& ctx, const ScenarioCommand& c) {
    double seconds = 0;
    if (auto r = readNumberUpTo(c.args[0], "the time", maxRunSeconds, seconds); !r.ok()) return r;
    // Time becomes the nearest whole number of frames, so the time run can differ slightly from
    // the time asked: 0.5 s gives 30 frames, 0.01 s gives 0.6 and so 1 frame, and 0.008 s gives
    // 0.48 and so none.
    return runFrames(ctx, std::llround(seconds * 60.0), kFrame);
}

StepResult checkAdvance(const ScenarioCommand& c, ScenarioPlan&) {
    double seconds = 0;
    return readNumberUpTo(c.args[0], "the time", maxRunSeconds, seconds);
}

// Each row gives the name, the usage text, the least and the most arguments, the handler and, for
// some, a check. Handlers index `c.args` up to the least count without testing its size, so
// lowering that number needs a size test in the handler, as `clock` and `frames` have for their
// optional second word.
const CommandInfo setupCommandTable[] = {
    {"seed", "seed N", 1, 1, seed},
    {"prefs-int", "prefs-int KEY V", 2, 2, prefsInt},
    {"prefs-string", "prefs-string KEY TEXT", 2, 2, prefsString},
    {"prefs-clear", "prefs-clear", 0, 0, prefsClear},
    {"load", "load SCENE", 1, 1, load},
    {"clock", "clock LOCAL-ISO-DATETIME [+HH:MM]", 1, 2, clock},
    {"dpi", "dpi V", 1, 1, dpi},
    {"authoring", "authoring true|false", 1, 1, authoring},
    {"installed", "installed PACKAGE...", 0, kAnyCount, installed},
    {"load-step", "load-step V", 1, 1, loadStep},
    {"frames", "frames N [DT]", 1, 2, frames, checkFrames},
    {"advance", "advance SECONDS", 1, 1, advance, checkAdvance},
};

} // namespace

// The span points at a table with static storage, so it stays valid while the program runs.
std::span<const CommandInfo> setupCommands() {
    return setupCommandTable;
}

} // namespace qf
