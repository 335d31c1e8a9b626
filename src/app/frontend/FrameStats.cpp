/*
 * Summarises recorded frame times as median, 95th percentile and mean, and formats those and
 * whole-run speeds as text lines.
 */
#include "app/frontend/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace qf {

FrameStats::Report FrameStats::report() const {
    Report r;
    r.frames = seconds_.size();
    if (seconds_.empty()) return r;
    // Sorts a copy, so the recorded order stays intact.
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the middle pair: with four frames, indices 1 and 2.
    double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // A rank counted from 1: ten frames give ceil(9.5) = 10, hence index 9, the slowest.
    auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    r.medianMs = median * 1000.0;
    r.p95Ms = sorted[std::max<std::size_t>(rank, 1) - 1] * 1000.0;
    r.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) * 1000.0 / static_cast<double>(n);
    return r;
}

std::string FrameStats::Report::text() const {
    if (frames == 0) return "play: no frames were drawn";
    char line[200];
    std::snprintf(line, sizeof line, "play: %zu frames: median %.2f ms (%.0f fps), p95 %.2f ms, mean %.2f ms",
                  frames, medianMs, medianFps(), p95Ms, meanMs);
    return line;
}

std::string speedLine(std::string_view verb, std::uint64_t frames, double gameSeconds, double wallSeconds) {
    std::string head(verb);
    // Guards both divisions below: game time by wall time, and wall time by frames.
    if (frames == 0 || wallSeconds <= 0.0) return head + ": no frames were run";
    char line[200];
    std::snprintf(line, sizeof line,
                  ": %llu frames, %.3f s of game in %.6f s: %.0fx real time, %.1f \u00b5s a frame",
                  static_cast<unsigned long long>(frames), gameSeconds, wallSeconds,
                  gameSeconds / wallSeconds, wallSeconds * 1e6 / static_cast<double>(frames));
    return head + line;
}

} // namespace qf
