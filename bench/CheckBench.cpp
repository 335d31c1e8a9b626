// The cost of `quietfoot check` on the Gameplay level: the whole check of the scene (its build,
// the scene rules, among them the stealth rules' chain walk with its navigation mesh and the
// hiding zones' sight lines), and the stealth rules alone on a scene built once.

#include "LevelAssets.h"
#include "app/EngineAssembly.h"
#include "app/stealth/ChainWalk.h"
#include "app/stealth/HidingSightRule.h"
#include "app/stealth/TaskGraphRule.h"
#include "app/stealth/TaskNamesRule.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckGameplay(benchmark::State& state) {
    qf::GameEngine engine({.assetsDir = qf::bench::levelAssetsDir(), .echoLog = false});
    for (auto _ : state) {
        auto errors = engine.service<qf::SceneManager>().check("Gameplay");
        if (!errors.empty()) {
            state.SkipWithError(errors[0].text().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckGameplay)->Unit(benchmark::kMillisecond);

template <void (*Rule)(const qf::SceneObject&, std::vector<qf::SceneError>&)>
void stealthRule(benchmark::State& state) {
    qf::GameEngine engine({.assetsDir = qf::bench::levelAssetsDir(), .echoLog = false});
    auto& scenes = engine.service<qf::SceneManager>();
    if (!scenes.loadNow("Gameplay").empty()) {
        state.SkipWithError("the Gameplay scene did not load");
        return;
    }
    std::vector<qf::SceneError> errors;
    for (auto _ : state) {
        errors.clear();
        Rule(engine.sceneRoot(), errors);
        benchmark::DoNotOptimize(errors.data());
    }
}

void walkChain(const qf::SceneObject& root, std::vector<qf::SceneError>& errors) {
    qf::walkTaskChain(root, qf::Engine::current().service<qf::SceneManager>().project().navigation, errors);
}

BENCHMARK(stealthRule<walkChain>)->Name("BM_StealthChainWalk")->Unit(benchmark::kMillisecond);
BENCHMARK(stealthRule<qf::checkHidingSight>)->Name("BM_StealthHidingSight")->Unit(benchmark::kMillisecond);
BENCHMARK(stealthRule<qf::checkTaskGraph>)->Name("BM_StealthTaskGraph")->Unit(benchmark::kMicrosecond);
BENCHMARK(stealthRule<qf::checkTaskNames>)->Name("BM_StealthTaskNames")->Unit(benchmark::kMicrosecond);

} // namespace
