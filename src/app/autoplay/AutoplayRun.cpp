/*
 * Plays one bot run on a new engine and returns its figures. The project settings are read, the
 * tape is started if one is wanted, and the level is loaded; a failure in any of these returns at
 * once with only the error set. After that the bot acts before each frame, and its totals are read
 * before the engine shuts down.
 */
#include "app/autoplay/AutoplayRun.h"

#include "app/CommonOptions.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/ResidentMemory.h"
#include "app/replay/TapeRecorder.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"

#include <chrono>

namespace qf {

namespace {

constexpr const char* level = "Gameplay";
constexpr std::uint64_t framesPerMinute = 60 * 60;
constexpr std::size_t soakLogLines = 2000;

} // namespace

AutoplayOutcome runAutoplay(const CommonOptions& common, const AutoplaySettings& settings) {
    AutoplayOutcome outcome;
    auto engine = makeEngine(common, false);
    // The log keeps its lines for tests to read; an hour's soak keeps only the latest, so that
    // what it measures is the game's memory, not its diary.
    if (settings.soak) engine->log().setCapacity(soakLogLines);
    if (auto error = engine->service<SceneManager>().loadProject()) {
        outcome.error = "cannot read the project settings: " + error->text();
        return outcome;
    }
    TapeRecorder* tape = nullptr;
    if (!settings.tape.empty()) {
        std::string error;
        tape = &TapeRecorder::attach(*engine);
        if (!tape->start(settings.tape, {.recordedBy = "autoplay"}, error)) {
            outcome.error = "--tape: " + error;
            return outcome;
        }
        tape->noteLoad(level);
    }
    if (!engine->service<SceneManager>().loadNow(level).empty()) {
        outcome.error = std::string("scene ") + level + " did not load";
        return outcome;
    }
    Bot bot(*engine, common.seed, settings.soak, settings.log);
    // Rounds to the nearest frame: 0.6 s is 36 frames, and the 0.5 keeps a product just below 36
    // from being cut to 35.
    const auto limit = static_cast<std::uint64_t>(settings.limitSeconds * 60.0 + 0.5);
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t frame = 0;
    for (; frame < limit; ++frame) {
        // The bot gets simulated time, not wall time. Completion ends the loop before the frame
        // runs, so frame counts only frames that ran.
        bot.beforeFrame(static_cast<double>(frame) * HeadlessRunner::frameSeconds);
        if (bot.gameComplete() && !settings.soak) break;
        engine->runFrame(HeadlessRunner::frameSeconds);
        // Frames count from 0, so the first sample follows frame 3599; a shorter run has none.
        if ((frame + 1) % framesPerMinute == 0)
            if (auto bytes = residentBytes()) outcome.residentPerMinute.push_back(*bytes);
    }
    outcome.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    outcome.frames = frame;
    outcome.simulated = static_cast<double>(frame) * HeadlessRunner::frameSeconds;
    outcome.games = bot.gamesComplete();
    outcome.complete = outcome.games > 0;
    outcome.catches = bot.catches();
    outcome.tasks = bot.tasksDone();
    if (tape) {
        std::string error;
        if (!tape->finish(error)) outcome.error = "--tape: " + error;
    }
    engine->shutdown();
    return outcome;
}

} // namespace qf
