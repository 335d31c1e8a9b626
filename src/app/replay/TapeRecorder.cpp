/*
 * Turns input calls and frame boundaries into tape events, in the order a replay must give them
 * back. Input waits in pending_ until the next frameBegins writes it ahead of that frame, while
 * frames of equal length with no input between them are counted in frameRun_ and written as one
 * event. frameEnded adds a state event once the run passes a whole second. The header goes out
 * once, through begin(), ahead of the first event. Recording needs a successful start, and finish
 * writes the end state and closes the tape.
 */
#include "app/replay/TapeRecorder.h"

#include "app/replay/StateHash.h"
#include "app/replay/TapePaths.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <cmath>

namespace qf {

namespace {

// A run's time adds up frame by frame; a second counts as done this close to it.
constexpr double secondSlack = 1e-9;

glm::vec2 canvasScreen(Engine& engine) {
    // The first canvas found stands for them all. Without one the size is zero, which equals the
    // initial screen_, so no Screen event is written until a canvas has a size.
    for (Canvas* canvas : engine.findComponents<Canvas>(true)) return canvas->screenSize;
    return glm::vec2(0.0f);
}

} // namespace

// The input, event system and engine hold plain pointers to this recorder, so they must be cleared
// before it goes.
TapeRecorder::~TapeRecorder() {
    if (listening_) stopListening();
}

TapeRecorder& TapeRecorder::attach(Engine& engine) {
    if (auto* recorder = engine.findService<TapeRecorder>()) return *recorder;
    return engine.addService(std::make_unique<TapeRecorder>(engine));
}

bool TapeRecorder::start(const std::filesystem::path& file, const TapeHeader& session, std::string& error) {
    header_ = session;
    // These three replace whatever the caller put in `session`; the preferences stay empty until
    // begin() copies them from the engine.
    header_.version = tapeVersion;
    header_.seed = engine_.config().seed;
    header_.prefs.clear();
    // Opened now, so that a file that cannot be written is told before the run.
    if (!writer_.open(file, error)) return false;
    file_ = file;
    engine_.input().setObserver(this);
    engine_.service<EventSystem>().setObserver(this);
    engine_.setFrameListener(this);
    listening_ = true;
    return true;
}

void TapeRecorder::stopListening() {
    listening_ = false;
    engine_.input().setObserver(nullptr);
    if (auto* events = engine_.findService<EventSystem>()) events->setObserver(nullptr);
    engine_.setFrameListener(nullptr);
}

void TapeRecorder::begin() {
    if (began_) return;
    began_ = true;
    for (const auto& [key, value] : engine_.prefs().values()) header_.prefs[key] = value;
    writer_.writeHeader(header_);
}

void TapeRecorder::note(TapeEvent e) {
    if (!recording()) return;
    begin();
    pending_.push_back(std::move(e));
}

void TapeRecorder::noteLoad(const std::string& scene) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Load;
    e.name = scene;
    note(std::move(e));
}

void TapeRecorder::noteSeed(std::uint64_t seed) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Seed;
    e.number = seed;
    note(std::move(e));
}

void TapeRecorder::flushFrames() {
    // A count of zero means no run is open, so calling this twice writes nothing extra.
    if (frameRun_.number > 0) writer_.write(frameRun_);
    frameRun_.number = 0;
}

void TapeRecorder::axisSet(std::string_view name, float value) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    note(std::move(e));
}

void TapeRecorder::buttonSet(std::string_view name, bool held) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Button;
    e.name = name;
    e.held = held;
    note(std::move(e));
}

void TapeRecorder::pointerQueued(PointerPhase phase, int pointerId, glm::vec2 position) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Pointer;
    e.phase = phase;
    e.pointer = pointerId;
    e.at = position;
    note(std::move(e));
}

void TapeRecorder::objectActed(ObjectAct act, const SceneObject& object) {
    TapeEvent e;
    e.kind = TapeEvent::Kind::Object;
    e.act = act;
    e.name = tapePath(engine_, object);
    note(std::move(e));
}

void TapeRecorder::frameBegins(double realSeconds) {
    begin();
    // The front end sets the canvas's screen size just before the frame; a replay sets the same.
    if (const glm::vec2 screen = canvasScreen(engine_); screen != screen_) {
        screen_ = screen;
        TapeEvent e;
        e.kind = TapeEvent::Kind::Screen;
        e.at = screen;
        pending_.push_back(e);
    }
    // A negative or NaN length fails the comparison and is taped as zero.
    const double seconds = realSeconds >= 0.0 ? realSeconds : 0.0;
    // The open run must be written before new input, or the replay would give that input too
    // early. Three 0.02 s frames followed by an axis change become one Frame event with number 3,
    // the Axis event, then a new run.
    if (!pending_.empty() || frameRun_.seconds != seconds) flushFrames();
    for (const TapeEvent& e : pending_) writer_.write(e);
    pending_.clear();
    frameRun_.kind = TapeEvent::Kind::Frame;
    frameRun_.seconds = seconds;
    ++frameRun_.number;
    elapsed_ += seconds;
    ++frames_;
}

void TapeRecorder::frameEnded() {
    // Fifty frames of 0.02 s may sum to just under 1.0, which floor alone would turn into 0. A
    // single frame of 2.5 s takes the count from 0 to 2 and writes one state, for second 2.
    const auto whole = static_cast<std::uint64_t>(std::floor(elapsed_ + secondSlack));
    if (whole > seconds_) writeState(whole);
}

void TapeRecorder::writeState(std::uint64_t second) {
    seconds_ = second;
    // The frames leading up to this state must stand before it on the tape, since the replay
    // compares as soon as it reads the state.
    flushFrames();
    writer_.write(stateEvent(TapeEvent::Kind::State, second));
}

TapeEvent TapeRecorder::stateEvent(TapeEvent::Kind kind, std::uint64_t number) {
    const StateHashes state = hashState(engine_);
    TapeEvent e;
    e.kind = kind;
    e.number = number;
    e.hash = state.combined;
    std::map<std::string, std::uint64_t> now;
    for (const ObjectHash& o : state.objects) {
        now.emplace(o.path, o.hash);
        auto before = lastHashes_.find(o.path);
        // lastHashes_ is empty at the first state, so that one lists all objects in full.
        if (before != lastHashes_.end() && before->second == o.hash) continue;
        e.changed[o.path] = o.hash;
        for (const auto& [part, hash] : o.parts) e.parts[o.path][part] = hash;
    }
    for (const auto& [path, hash] : lastHashes_)
        if (!now.count(path)) e.gone.push_back(path);
    lastHashes_ = std::move(now);
    return e;
}

bool TapeRecorder::finish(std::string& error) {
    if (!recording()) return true;
    stopListening();
    // A tape on which nothing was recorded still gets its header before the end event.
    begin();
    flushFrames();
    // Input given after the last frame changes nothing a replay could check: it is left out.
    pending_.clear();
    // The frame count goes with the end state so that a replay can check it ran as many.
    writer_.write(stateEvent(TapeEvent::Kind::End, frames_));
    if (writer_.close()) return true;
    error = file_.string() + ": the tape could not be written in full";
    return false;
}

} // namespace qf
