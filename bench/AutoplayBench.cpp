// The bot's whole game of the Gameplay level with the neighbour about (`quietfoot autoplay --seed
// 0`, no tape): the scene's loads after catches and night ends, its navigation rebuilds and the
// bot's own looking and planning included. The counter is game time per wall time.

#include "LevelAssets.h"
#include "app/CommonOptions.h"
#include "app/autoplay/AutoplayRun.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AutoplayGame(benchmark::State& state) {
    qf::CommonOptions common;
    common.assetsDir = qf::bench::levelAssetsDir();
    common.seed = static_cast<std::uint64_t>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        const qf::AutoplayOutcome outcome = qf::runAutoplay(common, {});
        if (!outcome.complete) {
            state.SkipWithError("the bot did not finish the game");
            break;
        }
        simulated += outcome.simulated;
        wall += outcome.wall;
    }
    if (wall > 0.0) state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_AutoplayGame)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
