#include "platform/time/FixedSteps.h"

#include "platform/time/Clock.h"

#include <cmath>

namespace qf {

int takeFixedSteps(double& backlog, double frameSeconds) {
    if (frameSeconds > 0.0) backlog += frameSeconds;
    // The small slack keeps 0.02 s of frames summed in floating point a whole step.
    constexpr double whole = Clock::fixedStep - 1e-9;
    int steps = 0;
    while (steps < maxFixedStepsPerFrame && backlog >= whole) {
        backlog -= Clock::fixedStep;
        ++steps;
    }
    if (backlog >= whole) backlog = std::isfinite(backlog) ? std::fmod(backlog, Clock::fixedStep) : 0.0;
    return steps;
}

} // namespace qf
