#pragma once
// TapeRecorder: writes a replay tape (ReplayTape.h) of the run of one engine, whoever runs its
// frames (play headless or in a window, a scenario). It hears the input as it is given (axes,
// buttons, pointer events, scripted clicks: InputObserver) and every frame's start and end
// (FrameListener): before each frame it writes the input given since the last one, the canvas's
// screen size when it changed and the frame's seconds; after each frame that completes a second of
// the run, the state's hashes (StateHash.h), only the objects that changed since the last second.
// Start it after the engine is made and before anything loads; finish it after the last frame.
//
//   TapeRecorder& tape = TapeRecorder::attach(engine);
//   if (!tape.start("run.qfreplay", {.recordedBy = "play"}, error)) ...
//   tape.noteLoad("Gameplay");   // before loadNow: replays load it at the same point
//   ... frames ...
//   tape.finish(error);

#include "app/replay/ReplayTape.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/input/InputObserver.h"

#include <map>
#include <string>
#include <vector>

namespace qf {

class TapeRecorder final : public EngineService, public InputObserver, public FrameListener {
public:
    explicit TapeRecorder(Engine& engine) : engine_(engine) {}
    ~TapeRecorder() override;

    /// The engine's recorder, added as a service on first use.
    static TapeRecorder& attach(Engine& engine);

    /// Opens the tape and starts listening; false with the reason when the file cannot be written.
    /// `session` says who records and the session's settings (ads, peaceful); the seed and the
    /// store are the engine's.
    bool start(const std::filesystem::path& file, const TapeHeader& session, std::string& error);
    bool recording() const { return writer_.isOpen(); }
    /// A scene load asked for from outside the game (the play verb's first scene, a scenario's
    /// `load`), so that a replay asks for it at the same point.
    void noteLoad(const std::string& scene);
    /// The engine's random numbers seeded again from outside the game (a scenario's `seed`).
    void noteSeed(std::uint64_t seed);
    /// Whether the tape has begun: its header (with the store as it was then) is written at the
    /// first thing recorded, so a scenario's set-up before it is part of where the run starts.
    bool began() const { return began_; }
    /// Writes the end (the frames and the final state) and closes the tape.
    bool finish(std::string& error);

    void axisSet(std::string_view name, float value) override;
    void buttonSet(std::string_view name, bool held) override;
    void pointerQueued(PointerPhase phase, int pointerId, glm::vec2 position) override;
    void objectActed(ObjectAct act, const SceneObject& object) override;
    void frameBegins(double realSeconds) override;
    void frameEnded() override;

private:
    void stopListening();
    void begin();
    void note(TapeEvent e);
    void flushFrames();
    void writeState(std::uint64_t second);
    /// The state's hashes, with only the objects changed since the last one written.
    TapeEvent stateEvent(TapeEvent::Kind kind, std::uint64_t number);

    Engine& engine_;
    TapeWriter writer_;
    std::filesystem::path file_;
    std::vector<TapeEvent> pending_; ///< input given since the last frame
    std::map<std::string, std::uint64_t> lastHashes_;
    glm::vec2 screen_{0.0f};
    double elapsed_ = 0.0; ///< seconds of frames run
    std::uint64_t frames_ = 0;
    std::uint64_t seconds_ = 0; ///< whole seconds written
    bool listening_ = false;
    bool began_ = false;
    TapeHeader header_;
    TapeEvent frameRun_; ///< frames of one length with no input between, not yet written
};

} // namespace qf
