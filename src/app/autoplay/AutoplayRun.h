#pragma once
// AutoplayRun: one engine, the Gameplay level loaded and the bot at its controls, run in frames of
// 1/60 s as fast as they go, until the game is complete (or, for the soak, until the time is up),
// with the neighbour active. It can record the run's input as a replay tape (docs/replays.md).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct CommonOptions;

struct AutoplaySettings {
    double limitSeconds = 20.0 * 60.0; ///< simulated; the run fails when the game is not complete by then
    bool soak = false;                 ///< play again after each game complete until the limit
    std::filesystem::path tape;        ///< record the run here (empty: no tape)
    std::function<void(const std::string&)> log;
};

struct AutoplayOutcome {
    bool complete = false; ///< at least one game complete
    int games = 0;
    int catches = 0;
    int tasks = 0;
    double simulated = 0.0; ///< seconds of frames run
    double wall = 0.0;      ///< seconds it took
    std::uint64_t frames = 0;
    std::vector<std::uint64_t> residentPerMinute; ///< bytes, sampled after each simulated minute
    std::string error;                            ///< when the level could not be played at all
};

AutoplayOutcome runAutoplay(const CommonOptions& common, const AutoplaySettings& settings);

} // namespace qf
