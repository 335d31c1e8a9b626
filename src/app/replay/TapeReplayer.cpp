/*
 * Feeds a tape's events, one by one in tape order, to an engine and checks that its state follows
 * the recorded one. run hands each event to give, which sets input, loads scenes, runs frames
 * through runFrame or passes a state to compare; the first false return ends the replay with the
 * message already set. State events carry only changes, so compare builds the full recorded
 * picture in recorded_ and recordedParts_ as it goes. The engine's store must be prepared before
 * run, and a replayer serves for one run, because these maps and elapsed_ are not reset.
 */
#include "app/replay/TapeReplayer.h"

#include "app/replay/TapePaths.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/FloatText.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <set>
#include <variant>

namespace qf {

void prepareReplayEngine(Engine& engine, const TapeHeader& header) {
    PrefStore& prefs = engine.prefs();
    // Keys already in the store but not on the tape would give the game a different start, so they
    // go first.
    prefs.deleteAll();
    for (const auto& [key, value] : header.prefs) {
        if (const int* number = std::get_if<int>(&value))
            prefs.setInt(key, *number);
        else
            prefs.setString(key, std::get<std::string>(value));
    }
}

std::string TapeReplayer::where(const TapeEvent& e) const {
    return file_ + " line " + std::to_string(e.line);
}

bool TapeReplayer::runFrame(double seconds) {
    // Zero means no Screen event has come yet, and the canvases keep their own size. The size is
    // set again before each frame so that canvases created since the last one get it too.
    if (screen_ != glm::vec2(0.0f))
        for (Canvas* canvas : engine_.findComponents<Canvas>(true)) canvas->screenSize = screen_;
    if (frameRunner_) {
        // A frame the runner refuses adds nothing to elapsed_.
        if (!frameRunner_(seconds)) return false;
    } else {
        engine_.runFrame(seconds);
    }
    elapsed_ += seconds;
    return true;
}

std::optional<glm::vec2> TapeReplayer::recordedScreen() const {
    for (const TapeEvent& e : tape_.events)
        if (e.kind == TapeEvent::Kind::Screen) return e.at;
    return std::nullopt;
}

// Returns true to go on to the next event; on false, outcome.message already says why the replay
// stopped.
bool TapeReplayer::give(const TapeEvent& e, ReplayOutcome& outcome) {
    switch (e.kind) {
    case TapeEvent::Kind::Seed:
        engine_.random().reseed(e.number);
        return true;
    case TapeEvent::Kind::Load:
        if (auto errors = engine_.service<SceneManager>().loadNow(e.name); !errors.empty()) {
            outcome.message =
                where(e) + ": the scene \"" + e.name + "\" did not load: " + errors.front().text();
            return false;
        }
        return true;
    case TapeEvent::Kind::Screen:
        screen_ = e.at;
        return true;
    case TapeEvent::Kind::Axis:
        engine_.input().setAxis(e.name, e.value);
        return true;
    case TapeEvent::Kind::Button:
        engine_.input().setButton(e.name, e.held);
        return true;
    case TapeEvent::Kind::Pointer: {
        auto& events = engine_.service<EventSystem>();
        // Pointer events are only queued here, as they were when recorded, while the object acts
        // below are called directly.
        if (e.phase == PointerPhase::Down) events.queuePointerDown(e.pointer, e.at);
        if (e.phase == PointerPhase::Move) events.queuePointerMove(e.pointer, e.at);
        if (e.phase == PointerPhase::Up) events.queuePointerUp(e.pointer, e.at);
        return true;
    }
    case TapeEvent::Kind::Object: {
        // The path is looked up at this moment, so it finds the object as the loads and frames
        // replayed so far have left it.
        SceneObject* object = objectAtTapePath(engine_, e.name);
        if (!object) {
            outcome.message = where(e) + ": diverged after " + floatText(static_cast<float>(elapsed_)) +
                              " s: the tape acts on \"" + e.name + "\", which the replay does not have";
            outcome.firstDifference = e.name;
            return false;
        }
        auto& events = engine_.service<EventSystem>();
        if (e.act == ObjectAct::Click) events.click(*object);
        if (e.act == ObjectAct::Press) events.press(*object);
        if (e.act == ObjectAct::Release) events.release(*object);
        return true;
    }
    case TapeEvent::Kind::Frame:
        // One event may stand for many frames: number 3 runs three of e.seconds each. `continue`
        // still advances both counters, while a refused frame leaves outcome.frames at the count
        // completed.
        for (std::uint64_t i = 0; i < e.number; ++i, ++outcome.frames) {
            if (runFrame(e.seconds)) continue;
            outcome.message = where(e) + ": the window was closed after " + std::to_string(outcome.frames) +
                              " frames, before the tape's end";
            return false;
        }
        return true;
    case TapeEvent::Kind::State:
        return compare(e, outcome);
    case TapeEvent::Kind::End:
        // Checked before the state, since a different number of frames would make a hash
        // comparison meaningless.
        if (outcome.frames != e.number) {
            outcome.message = where(e) + ": the tape ends after " + std::to_string(e.number) +
                              " frames, but its frame lines number " + std::to_string(outcome.frames);
            return false;
        }
        return compare(e, outcome);
    }
    return true;
}

// Compares by part name in both directions, to catch parts that changed, are new or are missing.
// With node equal and Rigidbody changed, the result is "its Rigidbody differs"; with both changed,
// "its node and its Rigidbody differ".
std::string TapeReplayer::differingParts(const ObjectHash& now) const {
    auto recorded = recordedParts_.find(now.path);
    if (recorded == recordedParts_.end()) return "its hash differs; the tape does not say by which part";
    std::vector<std::string> differ;
    for (const auto& [part, hash] : now.parts) {
        auto was = recorded->second.find(part);
        if (was == recorded->second.end())
            differ.push_back("its " + part + ", which the tape has not");
        else if (was->second != hash)
            differ.push_back("its " + part);
    }
    for (const auto& entry : recorded->second) {
        const std::string& part = entry.first;
        const bool present = std::any_of(now.parts.begin(), now.parts.end(),
                                         [&part](const auto& p) { return p.first == part; });
        if (!present) differ.push_back("its " + part + ", which the replay has not");
    }
    std::string text;
    // Commas separate the items except before the last, which gets " and ": three items read "a, b
    // and c".
    for (std::size_t i = 0; i < differ.size(); ++i)
        text += (i == 0 ? "" : i + 1 == differ.size() ? " and " : ", ") + differ[i];
    return (text.empty() ? "its parts agree, their order not" : text) + " differ" +
           (differ.size() == 1 ? "s" : "");
}

bool TapeReplayer::compare(const TapeEvent& state, ReplayOutcome& outcome) {
    const bool atEnd = state.kind == TapeEvent::Kind::End;
    // Merged even when the hashes turn out equal, because later states list only what changed
    // after this one. An object's parts are replaced as a whole, so a component it lost does not
    // linger.
    for (const auto& [path, hash] : state.changed) recorded_[path] = hash;
    for (const auto& [path, parts] : state.parts) recordedParts_[path] = parts;
    for (const std::string& path : state.gone) {
        recorded_.erase(path);
        recordedParts_.erase(path);
    }
    const StateHashes now = hashState(engine_);
    // The combined hash covers paths, hashes and order, so equality settles it; the rest only
    // finds what to name.
    if (now.combined == state.hash) return true;
    // The end event's number counts frames, not seconds, so the second comes from the time run:
    // 12.7 s gives 12.
    outcome.second = atEnd ? static_cast<std::uint64_t>(elapsed_) : state.number;
    const std::string when = atEnd ? "at the end (after " + floatText(static_cast<float>(elapsed_)) + " s)"
                                   : "at second " + std::to_string(state.number);
    auto diverged = [&](const std::string& path, const std::string& how) {
        outcome.firstDifference = path;
        outcome.message = where(state) + ": diverged " + when + ": the first object that differs is \"" +
                          path + "\" (" + how + ")";
        return false;
    };
    // Collects the replay's paths so that, once its own objects have agreed, those found only on
    // the tape can be told.
    std::set<std::string> present;
    for (const ObjectHash& o : now.objects) {
        present.insert(o.path);
        auto it = recorded_.find(o.path);
        if (it == recorded_.end()) return diverged(o.path, "the replay has it, the tape has not");
        if (it->second != o.hash) return diverged(o.path, differingParts(o));
    }
    for (const auto& [path, hash] : recorded_)
        if (!present.count(path)) return diverged(path, "the tape has it, the replay has not");
    // Each path and hash agrees here, which leaves the order in which the objects were combined.
    return diverged("", "the same objects, in another order");
}

ReplayOutcome TapeReplayer::run(const FrameRunner& runFrame) {
    // Kept in the member because the method runFrame, which the parameter hides in here, reads it
    // for each frame; an empty one means the engine runs the frames itself.
    frameRunner_ = runFrame;
    ReplayOutcome outcome;
    for (const TapeEvent& e : tape_.events)
        if (!give(e, outcome)) return outcome;
    outcome.matched = true;
    std::size_t seconds = 0;
    // The comparison adds 1 for a State event and 0 for others, so the end state is not in this
    // count.
    for (const TapeEvent& e : tape_.events) seconds += e.kind == TapeEvent::Kind::State;
    outcome.message = file_ + ": replayed " + std::to_string(outcome.frames) + " frames (" +
                      floatText(static_cast<float>(elapsed_)) + " s): every one of the " +
                      std::to_string(seconds) + " seconds matched, and the end state";
    return outcome;
}

} // namespace qf
