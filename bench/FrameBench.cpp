// Frame costs of the engine core: components with an update hook, and many sleeping routines.
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/core/Scheduler.h"

#include <benchmark/benchmark.h>

namespace qf {
namespace {

class Ticker : public Component {
public:
    float value = 0.0f;
    void onUpdate() override { value += 1.0f; }
};

class Sleeper : public Component {
public:
    // A million seconds is 60 million frames of 1/60 s, so the sleepers are still waiting when the
    // timing ends.
    Routine sleep() { co_await waitSeconds(1.0e6); }
};

void FrameOf3000UpdatingComponents(benchmark::State& state) {
    GameEngine engine(EngineConfig{.echoLog = false});
    for (int i = 0; i < 3000; ++i) engine.createObject("Ticker").addComponent<Ticker>();
    // One untimed frame first, which keeps first-frame work out of the measurement.
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    // The rate is 3000 times the iterations over the elapsed time; inverted, it is the time per
    // component in seconds. A 30 us frame gives 1e-8, which is 10 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        3000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOf3000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void FrameWith10000SleepingRoutines(benchmark::State& state) {
    GameEngine engine(EngineConfig{.echoLog = false});
    auto& holder = engine.createObject("Sleepers");
    auto& sleeper = holder.addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i) sleeper.startRoutine("sleep", sleeper.sleep());
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    // Read after the loop, so the report shows how many routines were still running.
    state.counters["routines"] = static_cast<double>(engine.scheduler().runningCount());
}
BENCHMARK(FrameWith10000SleepingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
