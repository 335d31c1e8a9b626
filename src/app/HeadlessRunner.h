#pragma once
// HeadlessRunner: runs an engine without a window, in frames of 1/60 s, until the game asks to
// quit, a frame or time limit is reached, or SIGINT/SIGTERM arrives. With a limit it runs as fast
// as it can (a repeatable run); without one it keeps real time, sleeping to 60 frames a second.
// Requests the headless run cannot act on (opening a page) are written to the log.
//
//   HeadlessRunner runner(engine);
//   auto stop = runner.run({.seconds = 5.0});   // 300 frames

#include <cstdint>
#include <optional>
#include <string_view>

namespace qf {

class Engine;
class StopSignals;

class HeadlessRunner {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    struct Limits {
        std::optional<std::uint64_t> frames;
        std::optional<double> seconds; ///< of frames run (frames x 1/60 s)
    };
    enum class Stop { Quit, FrameLimit, TimeLimit, Signal, WindowClosed };

    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    /// Runs until a stop; SIGINT and SIGTERM are caught for the duration of the call.
    Stop run(const Limits& limits);
    std::uint64_t framesRun() const { return frames_; }

private:
    std::optional<Stop> limitReached(const Limits& limits, const StopSignals& signals) const;
    void reportRequests();

    Engine& engine_;
    std::uint64_t frames_ = 0;
    std::size_t urlsReported_ = 0;
};

std::string_view stopName(HeadlessRunner::Stop stop);

} // namespace qf
