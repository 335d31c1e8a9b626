/*
 * Carries a play command from its arguments to an exit code. The parser's setters fill one
 * PlaySettings and one CommonOptions; contradictions between options are refused before an engine
 * exists, and a replay then branches off to an engine set up from its tape. A normal run makes the
 * engine, applies the session settings, picks the scene, starts the recording and only then loads
 * the scene, so the recorder is in place for the load. The loaded engine goes to the front end's
 * window or to HeadlessRunner, and the recording is finished before shutdown.
 */
#include "app/PlayVerb.h"

#include "app/PeacefulNpcs.h"

#include "app/CommonOptions.h"
#include "app/HeadlessRunner.h"
#include "app/OptionParser.h"
#include "app/SceneNames.h"
#include "app/TextValues.h"
#include "app/frontend/FrameStats.h"
#include "app/replay/ReplayTape.h"
#include "app/replay/TapeRecorder.h"
#include "app/replay/TapeReplayer.h"
#include "platform/ads/AdsNetwork.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/PlayerSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace qf {

namespace {

using Reason = std::optional<std::string>;

// On a refusal `out` keeps its old value and the reason is returned for the parser to put after
// the option's name. Zero is accepted.
Reason readSeconds(std::string_view v, double& out) {
    auto s = parseNumber(v);
    if (!s || *s < 0) return "expected a number of seconds of 0 or more, got \"" + std::string(v) + "\"";
    out = *s;
    return std::nullopt;
}

Reason readWindowSize(std::string_view v, PlaySettings& s) {
    auto x = v.find('x');
    // Without an 'x' both halves are empty and the size is refused. For "1280x720" the 'x' is at
    // index 4, so the halves are "1280" and "720". The separator must be lower case.
    auto w = x == std::string_view::npos ? std::nullopt : parseUnsigned(v.substr(0, x));
    auto h = x == std::string_view::npos ? std::nullopt : parseUnsigned(v.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
        return "expected WIDTHxHEIGHT in pixels, each 64 to 16384, got \"" + std::string(v) + "\"";
    // The range was checked on the parsed numbers, so narrowing to int cannot overflow.
    s.windowWidth = static_cast<int>(*w);
    s.windowHeight = static_cast<int>(*h);
    return std::nullopt;
}

// The parser passes exactly as many values as the option declared, so v[0] to v[2] exist. As in
// the other readers of timed requests, the request is appended only once all its parts are
// accepted; a refused one leaves the list alone.
Reason readClick(std::span<const std::string> v, PlaySettings& s) {
    ClickRequest click;
    if (auto reason = readSeconds(v[0], click.at)) return reason;
    auto x = parseUnsigned(v[1]), y = parseUnsigned(v[2]);
    if (!x || !y || *x > 16384 || *y > 16384)
        return "expected window pixels X Y of 0 or more, got \"" + v[1] + " " + v[2] + "\"";
    click.x = static_cast<int>(*x);
    click.y = static_cast<int>(*y);
    s.clicks.push_back(click);
    return std::nullopt;
}

Reason readKey(std::span<const std::string> v, PlaySettings& s) {
    KeyRequest key;
    if (auto reason = readSeconds(v[0], key.at)) return reason;
    // Only emptiness is tested here. Whether the key exists is asked in refuseBeforeStart, which
    // has the front end at hand.
    if (v[1].empty()) return "the key name is empty";
    key.key = v[1];
    // The prefix tells a bad HOLD from a bad SECONDS, since both get the same message from
    // readSeconds.
    if (auto reason = readSeconds(v[2], key.hold)) return "hold: " + *reason;
    s.keys.push_back(std::move(key));
    return std::nullopt;
}

// Nothing comes back both for text that is no integer and for one out of range; the callers'
// message covers the two cases.
std::optional<int> readOffset(std::string_view v) {
    auto n = parseInteger(v);
    if (!n || *n < -16384 || *n > 16384) return std::nullopt;
    return static_cast<int>(*n);
}

Reason readMouseMove(std::span<const std::string> v, PlaySettings& s) {
    MouseMoveRequest move;
    if (auto reason = readSeconds(v[0], move.at)) return reason;
    auto dx = readOffset(v[1]), dy = readOffset(v[2]);
    if (!dx || !dy) return "expected pixels DX DY, each -16384 to 16384, got \"" + v[1] + " " + v[2] + "\"";
    move.dx = *dx;
    move.dy = *dy;
    s.mouseMoves.push_back(move);
    return std::nullopt;
}

Reason readTouch(std::span<const std::string> v, PlaySettings& s) {
    TouchRequest touch;
    if (auto reason = readSeconds(v[0], touch.at)) return reason;
    auto x = parseUnsigned(v[1]), y = parseUnsigned(v[2]);
    if (!x || !y || *x > 16384 || *y > 16384)
        return "expected window pixels X Y of 0 or more, got \"" + v[1] + " " + v[2] + "\"";
    // The slide may be negative (left or up), so it goes through readOffset, while the landing
    // point is read as unsigned.
    auto dx = readOffset(v[3]), dy = readOffset(v[4]);
    if (!dx || !dy) return "expected pixels DX DY, each -16384 to 16384, got \"" + v[3] + " " + v[4] + "\"";
    if (auto reason = readSeconds(v[5], touch.hold)) return "hold: " + *reason;
    touch.x = static_cast<int>(*x);
    touch.y = static_cast<int>(*y);
    touch.dx = *dx;
    touch.dy = *dy;
    s.touches.push_back(touch);
    return std::nullopt;
}

Reason readPad(std::span<const std::string> v, PlaySettings& s) {
    PadRequest pad;
    if (auto reason = readSeconds(v[0], pad.at)) return reason;
    if (v[1].empty()) return "the control name is empty";
    pad.control = v[1];
    auto value = parseInteger(v[2]);
    // This is the range of a signed 16-bit axis. It is applied to buttons too, because the
    // control's kind is not looked up here.
    if (!value || *value < -32768 || *value > 32767)
        return "expected a value of -32768 to 32767, got \"" + v[2] + "\"";
    pad.value = static_cast<int>(*value);
    if (auto reason = readSeconds(v[3], pad.hold)) return "hold: " + *reason;
    s.pads.push_back(std::move(pad));
    return std::nullopt;
}

Reason readScreenshot(std::span<const std::string> v, PlaySettings& s) {
    ScreenshotRequest shot;
    if (auto reason = readSeconds(v[0], shot.at)) return reason;
    if (v[1].empty()) return "the file name is empty";
    shot.file = v[1];
    s.screenshots.push_back(std::move(shot));
    return std::nullopt;
}

// The setters hold a reference to `s`, so it must outlive the parser. Single settings are
// overwritten when an option is repeated, while the timed requests further down add to their
// lists.
void addWindowOptions(OptionParser& parser, PlaySettings& s) {
    parser.value("--window", "WxH", "window size in pixels (default 1280x720)",
                 [&s](std::string_view v) { return readWindowSize(v, s); });
    parser.flag("--fullscreen", "fill the screen (at the desktop's size)", s.fullscreen);
    parser.value("--look-sensitivity", "K",
                 "mouse and touch look speed, times the default, over the stored setting",
                 [&s](std::string_view v) -> Reason {
                     auto k = parseNumber(v);
                     // Zero is refused, as it would stop the view from turning. The optional stays
                     // empty when the option is absent, which leaves the stored setting in force.
                     if (!k || *k <= 0 || *k > 100)
                         return "expected a number above 0 and at most 100, got \"" + std::string(v) + "\"";
                     s.lookSensitivity = static_cast<float>(*k);
                     return std::nullopt;
                 });
    parser.value("--fixed-frame", "SECONDS",
                 "give every frame this much game time, however long it took (for scripted runs)",
                 [&s](std::string_view v) -> Reason {
                     auto dt = parseNumber(v);
                     // Zero is refused because in PlaySettings it stands for real frame time. A
                     // value of 0.02 gives 50 frames to a second of game.
                     if (!dt || *dt <= 0 || *dt > 0.1)
                         return "expected seconds above 0 and at most 0.1, got \"" + std::string(v) + "\"";
                     s.fixedFrame = *dt;
                     return std::nullopt;
                 });
    parser.flag("--debug-draw", "draw the debug lines the game asks for", s.debugDraw);
    parser.flag("--peaceful", "NPCs walk their routes but leave the player alone (to rehearse a route)",
                s.peaceful);
    parser.flag("--draw-colliders", "draw solid box colliders of objects that have no mesh", s.drawColliders);
    parser.flag("--stats", "print the frame-time report (median, 95th percentile) at exit", s.stats);
    // These options take their values as separate arguments only; the parser refuses the '=' form
    // for them.
    parser.values("--screenshot-at", {"SECONDS", "FILE.png"},
                  "write what the window shows after that many seconds (repeatable)",
                  [&s](std::span<const std::string> v) { return readScreenshot(v, s); });
    parser.values("--click-at", {"SECONDS", "X", "Y"},
                  "press and release the left mouse button at window pixels (repeatable)",
                  [&s](std::span<const std::string> v) { return readClick(v, s); });
    parser.values("--key-at", {"SECONDS", "KEY", "HOLD"},
                  "press a key (SDL's name: W, Escape, Space) and release it HOLD seconds later (repeatable)",
                  [&s](std::span<const std::string> v) { return readKey(v, s); });
    parser.values(
        "--move-at", {"SECONDS", "DX", "DY"},
        "move the mouse by DX, DY pixels (right, down), as a captured mouse turns the view (repeatable)",
        [&s](std::span<const std::string> v) { return readMouseMove(v, s); });
    parser.values(
        "--touch-at", {"SECONDS", "X", "Y", "DX", "DY", "HOLD"},
        "a finger lands at window pixels X, Y, slides by DX, DY and lifts HOLD seconds later (repeatable)",
        [&s](std::span<const std::string> v) { return readTouch(v, s); });
    parser.values("--pad-at", {"SECONDS", "CONTROL", "VALUE", "HOLD"},
                  "hold a virtual gamepad's button or axis (SDL's name: a, start, dpdown, lefty) at VALUE, "
                  "then let it go HOLD seconds later (repeatable)",
                  [&s](std::span<const std::string> v) { return readPad(v, s); });
}

// The scene to start at, or none after saying why; `usageError` tells a wrong --scene apart.
std::optional<std::string> startScene(Engine& engine, const PlaySettings& s, const CommonOptions& common,
                                      std::ostream& err, bool& usageError) {
    // The scene manager logs its errors, and play echoes the log: no need to print them twice.
    if (engine.service<SceneManager>().loadProject()) {
        err << "play: cannot start without the project settings\n";
        return std::nullopt;
    }
    if (!s.scene.empty()) {
        // The name can be checked only now, because the list of scenes comes with the project
        // loaded above.
        if (auto problem = unknownSceneName(engine.service<SceneManager>().project(), s.scene)) {
            err << "play: --scene: " << *problem << "\n";
            // The caller turns this into exit code 2, like other command line mistakes; the
            // remaining failures here give 1.
            usageError = true;
            return std::nullopt;
        }
        return s.scene;
    }
    const auto& build = engine.service<SceneManager>().project().buildScenes;
    if (build.empty()) {
        err << "play: the build list of " << (common.assetsDir / "project.json").string() << " is empty\n";
        return std::nullopt;
    }
    // Returned by value, so the caller does not depend on the project's list staying unchanged.
    return build.front();
}

void reportStop(Engine& engine, HeadlessRunner::Stop stop, std::uint64_t frames) {
    engine.log().debug("play: " + std::string(stopName(stop)) + " after " + std::to_string(frames) +
                       " frame(s)");
}

int runHeadless(Engine& engine, const PlaySettings& s, std::ostream& err) {
    HeadlessRunner runner(engine);
    // Said before the run starts, since with neither limit set the call below may not return for a
    // long time.
    if (!s.limits.frames && !s.limits.seconds)
        engine.log().debug("play: running headless until the game quits or SIGINT/SIGTERM (Ctrl-C) arrives");
    // The steady clock is not moved by changes to the system time, so the measured duration cannot
    // go backwards.
    auto started = std::chrono::steady_clock::now();
    auto stop = runner.run(s.limits);
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    reportStop(engine, stop, runner.framesRun());
    // A run that stopped before its first frame gets no speed line. Otherwise game time is counted
    // from frames: 300 frames are 300 / 60 = 5 seconds, set against the wall time.
    if (s.stats && runner.framesRun() > 0) {
        const double game = static_cast<double>(runner.framesRun()) * HeadlessRunner::frameSeconds;
        err << speedLine("play", runner.framesRun(), game, wall.count()) << "\n";
    }
    // Each kind of stop counts as success, a signal included.
    return 0;
}

// Shared by the refusals below and by the message for a window that did not open. Keep it in step
// with wantsWindowOnlyThings.
constexpr const char* scriptedOptions =
    "--screenshot-at, --click-at, --key-at, --move-at, --touch-at and --pad-at";

// A new kind of timed request has to be added here, or a headless run would accept it and leave it
// undone. Display settings such as --fullscreen or --debug-draw do not count, so they may stand
// beside --headless.
bool wantsWindowOnlyThings(const PlaySettings& s) {
    return !s.screenshots.empty() || !s.clicks.empty() || !s.keys.empty() || !s.mouseMoves.empty() ||
           !s.touches.empty() || !s.pads.empty();
}

// What a player with no display is told: a run with no window and no end would only sit behind
// the start popup, so play stops and says how to get a window.
constexpr const char* noDisplayHelp =
    "play: there is no display to open a window on (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER "
    "are unset), so the game was not started.\n"
    "  To see it: play from a desktop session, or on a virtual display and look at screenshots:\n"
    "    xvfb-run -a quietfoot play --screenshot-at 2 shot.png --quit-after 3\n"
    "    xvfb-run -a make play ARGS='--screenshot-at 2 shot.png --quit-after 3'\n"
    "  To run it without a window (the log only): add --headless (make play ARGS=--headless).\n"
    "  To watch a bot play the level through headless, with its task log: quietfoot autoplay\n";

// Problems of the command line as a whole, told before anything loads; nothing when it is fine.
std::optional<std::string> refuseBeforeStart(const PlaySettings& s, const FrontEnd& frontEnd) {
    // Without a front end the names go unchecked here, and with no window to play in the key
    // requests are refused further down anyway.
    if (frontEnd.knowsKey) {
        for (const KeyRequest& key : s.keys) {
            if (!frontEnd.knowsKey(key.key))
                return "--key-at: no key is named \"" + key.key +
                       "\" (SDL's key names: W, A, Escape, Space, Left Shift, Up, F1, ...)";
        }
    }
    // Tested before the window rule, so --replay with --click-at is told about the tape and not
    // about a missing window. --headless and the advertising options are let through; the tape's
    // own advertising state replaces the latter in runReplay.
    if (!s.replayFile.empty() && (!s.recordFile.empty() || wantsWindowOnlyThings(s) || !s.scene.empty() ||
                                  s.limits.frames || s.limits.seconds))
        return std::string(
                   "--replay plays the tape's own input, scene and length: it takes no --record, --scene, "
                   "--frames, --quit-after, ") +
               scriptedOptions;
    // Scripted input and screenshots are refused for either reason: --headless was given, or there
    // is no front end to play in.
    if (wantsWindowOnlyThings(s) && (s.headless || !frontEnd.play))
        return std::string(scriptedOptions) + " need a window, and " +
               (s.headless ? "--headless runs without one" : "this program has no window front end");
    return std::nullopt;
}

} // namespace

namespace {

// The simulated advertising network of the session (docs/desktop.md, "Rewarded videos").
void addAdsOptions(OptionParser& parser, PlaySettings& s) {
    parser.value("--ads", "STATE", "rewarded videos: ready (default), none (never ready) or load-fails",
                 [&s](std::string_view v) -> Reason {
                     // The three names are compared as text here and again in
                     // applySessionSettings, so a new state must be added in both places.
                     if (v != "ready" && v != "none" && v != "load-fails")
                         return "expected ready, none or load-fails, got \"" + std::string(v) + "\"";
                     s.ads = v;
                     return std::nullopt;
                 });
    parser.value(
        "--ad-video", "OUTCOME",
        "a shown video left running: watch (finishes, default), skip (closes early) or fail (never shows)",
        [&s](std::string_view v) -> Reason {
            // The enum value is thrown away: this only proves the name is known. The text is kept
            // because the tape header stores it, and applySessionSettings converts it again.
            AdVideoOutcome outcome{};
            if (!enumFromName(v, outcome))
                return "expected watch, skip or fail, got \"" + std::string(v) + "\"";
            s.adVideo = v;
            return std::nullopt;
        });
}

// Used by normal runs and replays alike, and called before a scene loads: PeacefulNpcs acts on
// roots before they are first created, so NPCs already alive would be missed.
void applySessionSettings(Engine& engine, const PlaySettings& s) {
    if (s.peaceful) engine.addService(std::make_unique<PeacefulNpcs>());
    // The override is a static member, so it outlives this engine. Without the option it is left
    // as it was.
    if (s.lookSensitivity) PlayerSettings::lookSensitivityOverride = s.lookSensitivity;
    auto& ads = engine.service<AdsNetwork>();
    // "ready" sets ready and no failing loads, "none" clears both, and "load-fails" sets both, so
    // the network claims to be ready while its loads fail.
    ads.setReady(s.ads != "none");
    ads.setLoadFails(s.ads == "load-fails");
    AdVideoOutcome outcome{};
    if (enumFromName(s.adVideo, outcome)) ads.setOutcome(outcome);
}

// --replay: the tape's run again, on an engine made from the tape (its seed, its store in memory,
// its session), compared second by second. 0 when it matched, 1 when it diverged, 2 when the tape
// cannot be read.
int runReplay(PlaySettings& s, CommonOptions& common, const FrontEnd& frontEnd, bool windowed,
              std::ostream& out, std::ostream& err) {
    std::string error;
    auto tape = readTape(s.replayFile, error);
    if (!tape) {
        err << "play: --replay: " << error << "\n";
        return 2;
    }
    // Seed and store have to be set before makeEngine, which takes them from `common`.
    common.seed = tape->header.seed;
    common.dataDir.clear(); // the store stays in memory, whatever --data-dir says
    common.dataDirGiven = false;
    // The tape's session replaces what the command line said about advertising and peaceful NPCs,
    // since a different session could make the states differ.
    s.ads = tape->header.ads;
    s.adVideo = tape->header.adVideo;
    s.peaceful = tape->header.peaceful;
    auto engine = makeEngine(common, true);
    applySessionSettings(*engine, s);
    prepareReplayEngine(*engine, tape->header);
    if (engine->service<SceneManager>().loadProject()) {
        err << "play: cannot start without the project settings\n";
        return 1;
    }
    TapeReplayer replayer(*engine, *tape, s.replayFile.string());
    std::optional<ReplayOutcome> played;
    // Said only when a window was wanted and the front end could have replayed in one.
    if (windowed && frontEnd.replay && !displayAvailable()) err << "play: no display: replaying headless\n";
    if (windowed && frontEnd.replay && displayAvailable()) {
        // The window the run was recorded in, so that the canvas lays out as it did.
        if (auto screen = replayer.recordedScreen()) {
            // The recorded size is held to the same range as --window, so a tape with a 40 pixel
            // wide screen gets 64.
            s.windowWidth = std::clamp(static_cast<int>(screen->x), 64, 16384);
            s.windowHeight = std::clamp(static_cast<int>(screen->y), 64, 16384);
        }
        played = frontEnd.replay(*engine, s, replayer, err);
    }
    // Nothing in `played` means that no window was tried or none opened; the same replayer then
    // runs headless.
    const ReplayOutcome outcome = played ? *played : replayer.run();
    engine->shutdown();
    (outcome.matched ? out : err) << "replay: " << outcome.message << "\n";
    return outcome.matched ? 0 : 1;
}

// Without --record this succeeds and does nothing. Otherwise the session goes into the tape's
// header so that runReplay can restore it, and the scene is noted before runPlay loads it.
bool startRecording(Engine& engine, const PlaySettings& s, bool windowed, const std::string& scene,
                    std::ostream& err) {
    if (s.recordFile.empty()) return true;
    std::string error;
    TapeRecorder& tape = TapeRecorder::attach(engine);
    TapeHeader session;
    session.recordedBy = windowed ? "play (window)" : "play";
    session.ads = s.ads;
    session.adVideo = s.adVideo;
    session.peaceful = s.peaceful;
    if (!tape.start(s.recordFile, session, error)) {
        err << "play: --record: " << error << "\n";
        return false;
    }
    tape.noteLoad(scene);
    return true;
}

// No recorder on the engine means nothing was being recorded, which counts as success. A tape that
// cannot be finished is reported and makes the run fail.
bool finishRecording(Engine& engine, std::ostream& err) {
    auto* tape = engine.findService<TapeRecorder>();
    std::string error;
    if (!tape || tape->finish(error)) return true;
    err << "play: --record: " << error << "\n";
    return false;
}

} // namespace

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset. The test looks only at the
        // environment, so opening a window can still fail afterwards.
        if (value && *value) return true;
    }
    return false;
}

// The returned parser refers to both arguments through its setters, so they must live until
// parsing is over; runPlay keeps all three as locals.
OptionParser playParser(PlaySettings& s, CommonOptions& common) {
    OptionParser parser(
        "quietfoot play [OPTIONS]",
        "Plays the game from the first scene of the build list in a window (or, with --headless, "
        "without one).");
    addCommonOptions(parser, common);
    parser.flag("--headless", "run without a window (needed where there is no display)", s.headless);
    parser.value("--scene", "NAME", "start at this scene of the build list instead",
                 [&s](std::string_view v) -> Reason {
                     // An empty name is refused because an empty scene in PlaySettings means that
                     // none was asked for. The empty file names of --record and --replay are
                     // refused for the same reason.
                     if (v.empty()) return "the scene name is empty";
                     s.scene = v;
                     return std::nullopt;
                 });
    parser.value("--quit-after", "SECONDS",
                 "stop after this long (headless: of frames of 1/60 s; in a window: of the run)",
                 [&s](std::string_view v) -> Reason {
                     // Parsed into a local first, so the limit stays unset if the value is
                     // refused. A limit of 0 is accepted and differs from no limit at all.
                     double seconds = 0.0;
                     if (auto reason = readSeconds(v, seconds)) return reason;
                     s.limits.seconds = seconds;
                     return std::nullopt;
                 });
    parser.value("--frames", "N", "stop after N frames", [&s](std::string_view v) -> Reason {
        auto n = parseUnsigned(v);
        if (!n) return "expected a whole number of frames, got \"" + std::string(v) + "\"";
        s.limits.frames = *n;
        return std::nullopt;
    });
    addWindowOptions(parser, s);
    addAdsOptions(parser, s);
    parser.value("--record", "FILE", "write the run's replay tape (input, seed, state hashes) to FILE",
                 [&s](std::string_view v) -> Reason {
                     if (v.empty()) return "the file name is empty";
                     s.recordFile = v;
                     return std::nullopt;
                 });
    parser.value("--replay", "FILE",
                 "play a replay tape headless and stop at the first second whose state differs",
                 [&s](std::string_view v) -> Reason {
                     if (v.empty()) return "the file name is empty";
                     s.replayFile = v;
                     return std::nullopt;
                 });
    return parser;
}

int runPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            const FrontEnd& frontEnd) {
    PlaySettings s;
    CommonOptions common;
    OptionParser parser = playParser(s, common);
    std::vector<std::string> operands;
    auto parsed = parser.parse(args, operands);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Run && operands.empty()) {
        // A contradiction between options is turned into a parse error, so it shares the message
        // and exit code 2 below.
        if (auto problem = refuseBeforeStart(s, frontEnd)) parsed = {OptionParser::Outcome::Error, *problem};
    }
    if (parsed.outcome == OptionParser::Outcome::Error || !operands.empty()) {
        // A parser error is told ahead of stray operands; an empty error here means that an
        // operand is the problem.
        err << "play: " << (parsed.error.empty() ? "unexpected argument " + operands.front() : parsed.error)
            << "\n"
            << parser.shortUsage();
        return 2;
    }
    // A program without a front end runs headless even when --headless was not given.
    const bool windowed = !s.headless && frontEnd.play;
    if (auto problem = locateAssets(common, programFolder())) {
        err << "play: " << *problem << "\n";
        return 1;
    }
    // A replay never touches the player's store: it starts from the tape's, in memory.
    if (!s.replayFile.empty()) return runReplay(s, common, frontEnd, windowed, out, err);
    // A recorded window run goes at a fixed pace, so that its frames are the same on any machine.
    if (!s.recordFile.empty() && windowed && s.fixedFrame <= 0) s.fixedFrame = HeadlessRunner::frameSeconds;
    // Reached only by runs that are not replays, since a replay has already returned with its own
    // store settings.
    finishCommonOptions(common);
    auto engine = makeEngine(common, true);
    applySessionSettings(*engine, s);
    bool usageError = false;
    auto scene = startScene(*engine, s, common, err, usageError);
    if (!scene) return usageError ? 2 : 1;
    // After the command line is known to be right, so a wrong --scene is told first.
    if (windowed && !displayAvailable()) {
        err << noDisplayHelp;
        return 1;
    }
    // Must come before loadNow, or the load would happen with no recorder attached.
    if (!startRecording(*engine, s, windowed, *scene, err)) return 1;
    if (!engine->service<SceneManager>().loadNow(*scene).empty()) {
        err << "play: cannot start: scene " << *scene << " did not load\n";
        return 1;
    }
    int exitCode = 0;
    std::optional<WindowOutcome> played;
    // An empty result means that no window opened. With timed requests on the command line that is
    // a failure; otherwise the game falls back to a headless run with the same limits.
    if (windowed) played = frontEnd.play(*engine, s, err);
    if (played) {
        reportStop(*engine, played->stop, played->frames);
        exitCode = played->failed ? 1 : 0;
    } else if (windowed && wantsWindowOnlyThings(s)) {
        // The window did not open (the front end said why): what was asked of it cannot be done.
        err << "play: " << scriptedOptions << " need a window; none opened\n";
        exitCode = 1;
    } else {
        exitCode = runHeadless(*engine, s, err);
    }
    // A run that went well still exits with 1 if its tape could not be finished. This has to
    // precede shutdown, as the recorder is looked up among the engine's services.
    if (!finishRecording(*engine, err)) exitCode = 1;
    engine->shutdown();
    return exitCode;
}

} // namespace qf
