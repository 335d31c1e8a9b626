#pragma once
// TapeReplayer: plays a replay tape (ReplayTape.h) on an engine made from it (its seed, its
// preference store: prepareReplayEngine) without a window: it gives the tape's input before each
// frame, runs each frame for the tape's seconds, and compares the state with the tape's hashes
// after every second and at the end. It stops at the first state that differs, naming the second
// and the first object (in scene order) whose hash differs, is missing or is new.
//
//   auto tape = readTape("run.qfreplay", error);
//   prepareReplayEngine(engine, tape->header);
//   ReplayOutcome outcome = TapeReplayer(engine, *tape, "run.qfreplay").run();
//   std::cout << outcome.message;   // "... every second matched, and the end state"

#include "app/replay/ReplayTape.h"
#include "app/replay/StateHash.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qf {

class Engine;

struct ReplayOutcome {
    bool matched = false;        ///< every state and the end agree with the tape
    std::string message;         ///< one line saying so, or where the run diverged
    std::uint64_t frames = 0;    ///< frames replayed
    std::string firstDifference; ///< the object named on a divergence
    std::uint64_t second = 0;    ///< the second at which it diverged
};

/// Gives the engine's preference store the values the tape's run started from.
void prepareReplayEngine(Engine& engine, const TapeHeader& header);

class TapeReplayer {
public:
    TapeReplayer(Engine& engine, const TapeContents& tape, std::string file)
        : engine_(engine), tape_(tape), file_(std::move(file)) {}

    /// Runs one frame of so many seconds, as a window does (drawing it too); false when the
    /// window was closed.
    using FrameRunner = std::function<bool(double seconds)>;

    /// Replays the whole tape; frames go to `runFrame` when given, to the engine itself otherwise.
    ReplayOutcome run(const FrameRunner& runFrame = {});
    /// The canvas's screen size of the recorded run (its first "screen" line), or none.
    std::optional<glm::vec2> recordedScreen() const;

private:
    bool give(const TapeEvent& e, ReplayOutcome& outcome);
    bool compare(const TapeEvent& state, ReplayOutcome& outcome);
    bool runFrame(double seconds);
    std::string where(const TapeEvent& e) const;
    /// Which parts of the object differ from the tape's ("its node and its Rigidbody").
    std::string differingParts(const ObjectHash& now) const;

    Engine& engine_;
    const TapeContents& tape_;
    std::string file_;
    std::map<std::string, std::uint64_t> recorded_; ///< every object's hash as of the last state line
    std::map<std::string, std::map<std::string, std::uint64_t>> recordedParts_; ///< and its parts
    glm::vec2 screen_{0.0f};
    double elapsed_ = 0.0;
    FrameRunner frameRunner_;
};

} // namespace qf
