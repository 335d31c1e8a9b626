#pragma once
// How many fixed physics steps a frame runs. Each frame's scaled time joins a backlog, and a step
// of Clock::fixedStep runs for each whole step in it, but never more than maxFixedStepsPerFrame:
// past that the backlog is dropped (the game runs slower than real time for that frame) rather
// than steps piling up until a frame never ends, as a stall, a huge frame or a huge time scale
// would otherwise make them.
//
//   for (int n = takeFixedSteps(backlog, clock.deltaTime()); n > 0; --n) physics.step(Clock::fixedStep);

namespace qf {

/// At most this many fixed steps a frame: 0.2 s of game time at the 0.02 s step.
inline constexpr int maxFixedStepsPerFrame = 10;

/// Adds `frameSeconds` (scaled; a negative or NaN one adds nothing) to `backlog` and returns the
/// steps to run now, taking them out of it.
int takeFixedSteps(double& backlog, double frameSeconds);

} // namespace qf
