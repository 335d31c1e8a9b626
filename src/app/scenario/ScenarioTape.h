#pragma once
// What a scenario run with `sim --record` tells its replay tape (docs/replays.md): its own seeds
// and scene loads, which a replay repeats at the same point, and the commands that change the game
// directly (moving an object, setting a field, calling a handler, the clock, the ads network, the
// store once the tape has begun): a tape holds input only, so a replay goes its own way from
// there, and the run says so.

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class Engine;
struct ScenarioCommand;

void tapeSeed(Engine& engine, std::uint64_t seed);
void tapeLoad(Engine& engine, const std::string& scene);
/// Notes `c` when it is a command a tape cannot carry, while a tape records.
void tapeCommand(Engine& engine, const ScenarioCommand& c, std::vector<std::string>& uncarried);

} // namespace qf
