// The neighbours' cost on the real level (assets/scenes/Gameplay.json, started as in play): copies
// of the neighbour patrolling his route, chasing the player in the back garden (their grab never
// reaches, so the chase goes on) and searching where they last heard him. Measured per frame is the
// NPCs' share: their routines (senses and the registry's search included) and the crowd, from the
// end of the physics steps to the end of the navigation stage. And the heap allocations of steady
// frames with 10 of them.
//
// Run from the repository (or set QF_ASSETS to the assets folder):
//   build/release/bench/quietfoot_bench --benchmark_filter=Npc --benchmark_repetitions=3

#include "GameplayStart.h"
#include "LevelAssets.h"
#include "support/AllocationCounter.h"

#include "app/EngineAssembly.h"
#include "npc/AI.h"
#include "npc/NpcAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace qf {
namespace {

using WallClock = std::chrono::steady_clock;

/// The NPCs' share of each frame: from the last physics step (or the input stage when there was
/// none) to the end of the navigation stage. Added last, so it runs after the engine's own
/// services at each of its stages.
class NpcShareClock : public EngineService {
public:
    void onFrame(FrameStage stage, double) override {
        if (stage != FrameStage::Navigate) {
            from_ = WallClock::now();
            return;
        }
        if (measuring)
            samples.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - from_).count());
    }
    bool measuring = false;
    std::vector<double> samples;

private:
    WallClock::time_point from_;
};

enum class Role { Patrol, Chase, Search };

/// The Gameplay level with `count` neighbours: a third patrolling, a third in the back garden
/// with the player in view, a third alerted on the far side of the house.
class CrowdLevel {
public:
    /// Without `attacks` the chasers stop and turn to the player but never attack: an attack writes
    /// a line to the log, which allocates.
    explicit CrowdLevel(int count, bool attacks = true)
        : attacks_(attacks),
          engine(EngineConfig{.assetsDir = bench::levelAssetsDir(), .seed = 3, .echoLog = false}) {
        if (!bench::startGameplay(engine)) return;
        player = engine.findWithTag("Player");
        SceneObject* group = engine.findObject("Neighbour");
        SceneObject* original = group ? group->findChild("NPC") : nullptr;
        if (!player || !original) return;
        player->node().setPosition({-4.0f, 0.0f, 15.0f}); // in the back garden, in the open
        share = &engine.addService(std::make_unique<NpcShareClock>(),
                                   {FrameStage::Input, FrameStage::FixedStep, FrameStage::Navigate});
        harmless(*original->component<AI>());
        for (int i = 1; i < count; ++i) add(*original, i);
        ready = true;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void frame() {
        engine.runFrame(1.0 / 60.0);
        if (++frame_ % 300 == 0) alertSearchers(); // every 5 s, as a shot they hear would
    }

private:
    bool attacks_; // before the engine: the set-up reads it

public:
    GameEngine engine;
    SceneObject* player = nullptr;
    NpcShareClock* share = nullptr;
    bool ready = false;

private:
    void add(const SceneObject& original, int i) {
        const Role role = static_cast<Role>(i % 3);
        const float a = static_cast<float>(i) * 2.4f;
        glm::vec3 at;
        if (role == Role::Chase)
            at = {-4.0f + 9.0f * std::cos(a), 0.0f, 15.0f + 3.5f * std::sin(a)}; // round the player
        else if (role == Role::Search)
            at = {-14.0f + static_cast<float>(i % 9) * 3.5f, 0.0f, -12.0f}; // the street side
        else
            at = {0.0f, 0.0f, 10.0f}; // where the neighbour starts
        if (auto onMesh = engine.service<NavigationWorld>().nearestPoint(at, 4.0f)) at = *onMesh;
        SceneObject& copy =
            engine.instantiate(original, original.parent(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        AI& ai = *copy.component<AI>();
        harmless(ai);
        if (role == Role::Patrol) {
            const auto& route = ai.waypointGroup->waypoints;
            ai.firstWaypoint = 1 + i % static_cast<int>(route.size());
            ai.SpawnNPC();
        } else if (role == Role::Chase) {
            ai.standWatch = true;
            ai.SpawnNPC();
        } else {
            ai.standWatch = true;
            ai.SpawnNPC();
            searchers_.push_back(&ai);
        }
    }
    /// Their grab never reaches the player, so a chase never ends the level; without `attacks_`
    /// they do not even try.
    void harmless(AI& ai) const {
        if (auto* attack = ai.object().component<NpcAttack>()) attack->reach = 0.0f;
        if (!attacks_) ai.shootAngle = 0.0f;
    }
    void alertSearchers() {
        const float now = static_cast<float>(engine.clock().time());
        for (AI* ai : searchers_) {
            ai->target = &player->node();
            ai->targetEyeHeight = ai->playerAimHeight();
            ai->heardPlayer = true;
            ai->timeout = now + 6.0f;
        }
    }

    std::vector<AI*> searchers_;
    long frame_ = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

bool skipUnlessReady(benchmark::State& state, const CrowdLevel& level) {
    if (level.ready) return false;
    state.SkipWithError(
        "the Gameplay level did not load and start (run from the repository or set QF_ASSETS)");
    return true;
}

int countChasing(Engine& engine) {
    int chasing = 0;
    for (AI* ai : engine.findObject("Neighbour")->componentsInChildren<AI>())
        chasing += ai->isRoutineRunning("AttackTarget") ? 1 : 0;
    return chasing;
}

/// One frame with `range(0)` neighbours; the counters give the NPCs' share of it.
void BM_NpcCrowdFrame(benchmark::State& state) {
    CrowdLevel level(static_cast<int>(state.range(0)));
    if (skipUnlessReady(state, level)) return;
    level.frames(600); // the chases and searches under way
    level.share->measuring = true;
    for (auto _ : state) level.frame();
    level.share->measuring = false;
    const auto& s = level.share->samples;
    state.counters["npc_ms_median"] = percentile(s, 0.5);
    state.counters["npc_ms_p95"] = percentile(s, 0.95);
    state.counters["chasing"] = countChasing(level.engine);
}
BENCHMARK(BM_NpcCrowdFrame)->Arg(10)->Arg(100)->Iterations(1800)->Unit(benchmark::kMillisecond);

/// Heap allocations in steady frames with 10 neighbours (patrolling, chasing, searching; the
/// chasers never attack, see CrowdLevel).
void BM_NpcSteadyFrameAllocations(benchmark::State& state) {
    CrowdLevel level(10, false);
    if (skipUnlessReady(state, level)) return;
    level.frames(10800); // three minutes: the routine frames and slots have grown to their peak
    std::size_t frames = 0;
    std::size_t withAllocations = 0;
    std::size_t total = 0;
    test::CountAllocations counting;
    for (auto _ : state) {
        const std::size_t before = test::allocationCount();
        level.frame();
        const std::size_t made = test::allocationCount() - before;
        ++frames;
        total += made;
        withAllocations += made > 0 ? 1 : 0;
    }
    state.counters["allocations"] = static_cast<double>(total);
    state.counters["frames_allocating"] = static_cast<double>(withAllocations);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_NpcSteadyFrameAllocations)->Iterations(3600)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qf
