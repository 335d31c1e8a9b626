#pragma once
// FrameStats: the lengths of a run's frames and what `play --stats` reports of them: the median
// and the 95th percentile (nearest rank), in milliseconds, with the median's frames per second.
//
//   FrameStats stats;
//   stats.add(frameSeconds);          // once a frame
//   err << stats.report().text();     // "play: 600 frames: median 4.1 ms (244 fps), p95 6.0 ms"

#include <cstddef>
#include <string>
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

} // namespace qf
