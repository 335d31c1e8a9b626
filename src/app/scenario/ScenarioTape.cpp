/*
 * Tells a recording replay tape about a scenario's seeds and scene loads, and lists the commands
 * the tape cannot carry. The functions look the recorder up on each call and do nothing unless it
 * is recording.
 */
#include "app/scenario/ScenarioTape.h"

#include "app/replay/TapeRecorder.h"
#include "app/scenario/ScenarioCommand.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qf {

namespace {

// Commands that act on the game other than through its input.
constexpr std::array<std::string_view, 15> direct = {"move",      "set",       "set-active", "set-rotation",
                                                     "call",      "timescale", "ads-ready",  "ads-load-fails",
                                                     "ads-video", "ads-event", "clock",      "dpi",
                                                     "authoring", "installed", "load-step"};
// Commands that change the store, which the tape keeps only as it was when it began.
constexpr std::array<std::string_view, 3> store = {"prefs-int", "prefs-string", "prefs-clear"};

// Null both when the engine has no recorder and when it has one that is idle, so callers need a
// single test.
TapeRecorder* recorder(Engine& engine) {
    auto* tape = engine.findService<TapeRecorder>();
    return tape && tape->recording() ? tape : nullptr;
}

} // namespace

void tapeSeed(Engine& engine, std::uint64_t seed) {
    if (auto* tape = recorder(engine)) tape->noteSeed(seed);
}

void tapeLoad(Engine& engine, const std::string& scene) {
    if (auto* tape = recorder(engine)) tape->noteLoad(scene);
}

void tapeCommand(Engine& engine, const ScenarioCommand& c, std::vector<std::string>& uncarried) {
    const TapeRecorder* tape = recorder(engine);
    if (!tape) return;
    const bool isDirect = std::find(direct.begin(), direct.end(), c.name) != direct.end();
    // Store commands count only once the tape has begun: a prefs-int before that is already in the
    // store the tape starts from. Direct commands are listed either way.
    const bool isStore = tape->began() && std::find(store.begin(), store.end(), c.name) != store.end();
    if (isDirect || isStore) uncarried.push_back(c.where() + ": " + c.name);
}

} // namespace qf
