/*
 * Checks the frame time statistics and the report lines built from them, including the cases where
 * nothing was measured.
 */
#include "app/frontend/FrameStats.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// An even count averages the middle two: 4 and 2 give 3. The percentile is always a measured
// value, at rank 0.95 times the count, rounded up: rank 2 of 2, 3 of 3, 95 of 100.
TEST(FrameStatsTest, MedianAndNearestRankPercentile) {
    struct Case {
        std::vector<double> ms;
        double median, p95, mean;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    const Case cases[] = {
        {{5}, 5, 5, 5},
        {{4, 2}, 3, 4, 3},
        {{10, 1, 3}, 3, 10, 14.0 / 3},
        {hundred, 50.5, 95, 50.5},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        // Times go in as seconds and come out as milliseconds.
        for (double ms : c.ms) stats.add(ms / 1000.0);
        auto r = stats.report();
        EXPECT_EQ(r.frames, c.ms.size());
        EXPECT_NEAR(r.medianMs, c.median, 1e-9);
        EXPECT_NEAR(r.p95Ms, c.p95, 1e-9);
        EXPECT_NEAR(r.meanMs, c.mean, 1e-9);
    }
}

TEST(FrameStatsTest, TheReportSaysWhatItMeasured) {
    FrameStats stats;
    EXPECT_EQ(stats.report().text(), "play: no frames were drawn");
    for (int i = 0; i < 9; ++i) stats.add(0.004);
    stats.add(0.02);
    // The mean is (9 x 4 + 20) / 10 = 5.6, and rank 9.5 rounds up to the tenth, slowest frame.
    EXPECT_EQ(stats.report().text(), "play: 10 frames: median 4.00 ms (250 fps), p95 20.00 ms, mean 5.60 ms");
}

// 10 s / 0.005 s is 2000, and 0.005 s / 600 is about 8.3 microseconds.
TEST(FrameStatsTest, SpeedLineGivesGameSecondsPerWallSecondAndMicrosecondsAFrame) {
    EXPECT_EQ(speedLine("sim", 600, 10.0, 0.005),
              "sim: 600 frames, 10.000 s of game in 0.005000 s: 2000x real time, 8.3 \u00b5s a frame");
    EXPECT_EQ(speedLine("play", 0, 0.0, 0.1), "play: no frames were run");
    EXPECT_EQ(speedLine("play", 5, 0.1, 0.0), "play: no frames were run") << "no wall time to divide by";
}

} // namespace
} // namespace qf
