#pragma once
// FrameStats: the lengths of a run's frames and what `play --stats` reports of them: the median
// and the 95th percentile (nearest rank), in milliseconds, with the median's frames per second.
// speedLine reports a run without a window, which goes as fast as it can: game seconds per wall
// second, and the wall time of a frame in microseconds.
//
//   FrameStats stats;
//   stats.add(frameSeconds);          // once a frame
//   err << stats.report().text();     // "play: 600 frames: median 4.1 ms (244 fps), p95 6.0 ms"
//   err << speedLine("sim", 600, 10.0, 0.005);
//       // "sim: 600 frames, 10.000 s of game in 0.005000 s: 2000x real time, 8.3 µs a frame"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class FrameStats {
public:
    struct Report {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p95Ms = 0.0;
        double meanMs = 0.0;

        double medianFps() const { return medianMs > 0.0 ? 1000.0 / medianMs : 0.0; }
        std::string text() const;
    };

    FrameStats() { seconds_.reserve(1 << 14); }
    void add(double seconds) { seconds_.push_back(seconds); }
    std::size_t count() const { return seconds_.size(); }
    Report report() const;

private:
    std::vector<double> seconds_;
};

/// "VERB: N frames, S s of game in W s: Kx real time, T µs a frame"; without frames or wall time,
/// "VERB: no frames were run".
std::string speedLine(std::string_view verb, std::uint64_t frames, double gameSeconds, double wallSeconds);

} // namespace qf
