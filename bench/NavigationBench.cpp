// Navigation on the real level (assets/scenes/Gameplay.json, started as in play): building its
// whole mesh, building again the tiles a hidden static collider touched, the per-frame look for
// changed geometry when nothing changed, and the crowd update of 1, 10 and 50 agents walking the
// back garden.
//
// Run from the repository (or set QF_ASSETS to the assets folder):
//   build/release/bench/quietfoot_bench --benchmark_filter=Nav --benchmark_repetitions=5

#include "GameplayStart.h"
#include "LevelAssets.h"
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace qf {
namespace {

/// The Gameplay level, loaded and started (the street and the houses across it are switched on
/// then).
class NavLevel {
public:
    NavLevel() : engine(EngineConfig{.assetsDir = bench::levelAssetsDir(), .seed = 3, .echoLog = false}) {
        if (!bench::startGameplay(engine)) return;
        ready = nav().hasMesh();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    }
    NavigationWorld& nav() { return engine.service<NavigationWorld>(); }

    GameEngine engine;
    bool ready = false;
};

bool skipUnlessReady(benchmark::State& state, const NavLevel& level) {
    if (level.ready) return false;
    state.SkipWithError(
        "the Gameplay level did not load and start (run from the repository or set QF_ASSETS)");
    return true;
}

/// The whole mesh of the level, from reading its colliders on.
void BM_NavGameplayBuild(benchmark::State& state) {
    NavLevel level;
    if (skipUnlessReady(state, level)) return;
    NavigationWorld nav(level.engine.service<SceneManager>().project().navigation);
    for (auto _ : state) benchmark::DoNotOptimize(nav.build(level.engine.sceneRoot()));
    std::vector<NavTriangle> triangles;
    nav.triangles(triangles);
    state.counters["tiles"] = nav.mesh().tileCount();
    state.counters["triangles"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_NavGameplayBuild)->Unit(benchmark::kMillisecond)->UseRealTime(); // its tiles on worker threads

/// The hallway's coat rack hidden and shown in turn: the tiles it touches built again (the
/// hallway's, with the stairs and three storeys over each other, are the level's densest).
void BM_NavGameplayTileRebuild(benchmark::State& state) {
    NavLevel level;
    if (skipUnlessReady(state, level)) return;
    SceneObject* rack = resolveScenePath(level.engine, "House/GroundFloor/Hallway/CoatRack");
    if (!rack) return state.SkipWithError("no CoatRack in the level");
    int tiles = 0;
    for (auto _ : state) {
        rack->setActive(!rack->activeSelf());
        tiles += level.nav().refreshGeometry();
    }
    state.counters["tilesPerRebuild"] = static_cast<double>(tiles) / static_cast<double>(state.iterations());
    state.counters["perTile"] = benchmark::Counter(static_cast<double>(tiles),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavGameplayTileRebuild)->Unit(benchmark::kMillisecond);

/// The service's frame when nothing changed and no agent walks: the look for changed geometry
/// (every collider's on and off, sixteen colliders' poses and shapes).
void BM_NavGameplayWatch(benchmark::State& state) {
    NavLevel level;
    if (skipUnlessReady(state, level)) return;
    for (auto _ : state) level.nav().update(1.0 / 60.0);
}
BENCHMARK(BM_NavGameplayWatch)->Unit(benchmark::kMicrosecond);

/// The same look comparing every collider's pose and shape.
void BM_NavGameplayWatchAllPoses(benchmark::State& state) {
    NavLevel level;
    if (skipUnlessReady(state, level)) return;
    for (auto _ : state) benchmark::DoNotOptimize(level.nav().refreshGeometry());
}
BENCHMARK(BM_NavGameplayWatchAllPoses)->Unit(benchmark::kMicrosecond);

/// The crowd of state.range(0) agents walking between points of the back garden, each given the
/// next point as it arrives.
void BM_NavCrowdUpdate(benchmark::State& state) {
    NavLevel level;
    if (skipUnlessReady(state, level)) return;
    const std::vector<glm::vec3> points = {{-14, 0, 10}, {-6, 0, 16}, {2, 0, 9},   {10, 0, 17},
                                           {15, 0, 9},   {6, 0, 13},  {-2, 0, 17}, {-10, 0, 8}};
    const int count = static_cast<int>(state.range(0));
    std::vector<NavAgent*> agents;
    std::vector<std::size_t> next;
    for (int i = 0; i < count; ++i) {
        SceneObject& o = level.engine.createObject("Agent" + std::to_string(i));
        o.node().setPosition(points[static_cast<std::size_t>(i) % points.size()] +
                             glm::vec3(0.0f, 0.0f, 0.8f * static_cast<float>(i / 8)));
        auto& agent = o.addComponent<NavAgent>();
        agents.push_back(&agent);
        next.push_back(static_cast<std::size_t>(i + 3));
    }
    auto keepWalking = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->hasPath()) agents[i]->setDestination(points[next[i]++ % points.size()]);
    };
    for (int i = 0; i < 120; ++i) {
        keepWalking();
        level.nav().moveAgents(1.0 / 60.0);
    }
    for (auto _ : state) {
        keepWalking();
        level.nav().moveAgents(1.0 / 60.0);
    }
    int walking = 0;
    for (NavAgent* agent : agents) walking += agent->hasPath() ? 1 : 0;
    state.counters["walking"] = walking;
    state.counters["perAgent"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
