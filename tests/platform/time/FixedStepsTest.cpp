// Fixed physics steps per frame: the backlog is worked off a step at a time, never more than the
// bound a frame, so no frame length or time scale can make a frame run without end.

#include "platform/time/FixedSteps.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qf {
namespace {

TEST(FixedStepsTest, EachFrameRunsTheWholeStepsOfItsBacklogUpToTheBound) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double frame;
        int steps;
        double backlogAfter;
    };
    const Case cases[] =
        {
            {0.02, 1, 0.0},    {0.05, 2, 0.01}, {0.01, 0, 0.01}, {0.0, 0, 0.0},
            {-1.0, 0, 0.0},    {nan, 0, 0.0},   {0.2, 10, 0.0},  {0.25, 10, 0.01},
            {1e308, 10, -1.0}, {inf, 10, 0.0}, // -1: below one step, whatever is left of the huge one
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        double backlog = 0.0;
        EXPECT_EQ(takeFixedSteps(backlog, c.frame), c.steps);
        if (c.backlogAfter >= 0) {
            EXPECT_NEAR(backlog, c.backlogAfter, 1e-9);
        } else {
            EXPECT_GE(backlog, 0.0);
            EXPECT_LT(backlog, Clock::fixedStep);
        }
    }
}

TEST(FixedStepsTest, SixtyFramesOfASixtiethAreFiftySteps) {
    double backlog = 0.0;
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += takeFixedSteps(backlog, 1.0 / 60.0);
    EXPECT_EQ(steps, 50);
}

TEST(FixedStepsTest, AHugeFrameOrTimeScaleEnds) {
    Engine engine(EngineConfig{.echoLog = false});
    engine.runFrame(1e308); // looped without end
    engine.clock().setTimeScale(1e15);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.clock().frameCount(), 2u);
}

} // namespace
} // namespace qf
