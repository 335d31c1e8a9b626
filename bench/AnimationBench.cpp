// Animator advance per figure: one HumanoidFigure with the humanoid controller walking (its pose
// sampled and put on 15 joints), the same while fading from walk to run, and an Animator with no
// joints (parameters and states only, as on a camera). Each iteration advances one animator by a
// frame of 1/60 s. Run from the repository (or set QF_ASSETS to the assets folder).
#include "app/EngineAssembly.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace qf {
namespace {

const char* assetsFolder() {
    const char* env = std::getenv("QF_ASSETS");
    return env ? env : "assets";
}

class Figures {
public:
    explicit Figures(bool figure) : engine(EngineConfig{.assetsDir = assetsFolder(), .echoLog = false}) {
        auto root = engine.makeContainer("bench");
        SceneObject& o = engine.createObject("Neighbour", root.get());
        animator = &o.addComponent<Animator>();
        animator->controller.path = "animation/humanoid.json";
        if (figure) o.addComponent<HumanoidFigure>();
        engine.installScene(std::move(root));
        animator->setInteger("AnimState", 1);
        for (int i = 0; i < 60; ++i) animator->advance(1.0f / 60.0f);
    }

    GameEngine engine;
    Animator* animator = nullptr;
};

bool ready(benchmark::State& state, const Figures& f) {
    if (f.animator->controllerData()) return true;
    state.SkipWithError("animation/humanoid.json did not load: run from the repository or set QF_ASSETS");
    return false;
}

void BM_AnimatorAdvanceWalkingFigure(benchmark::State& state) {
    Figures f(true);
    if (!ready(state, f)) return;
    for (auto _ : state) f.animator->advance(1.0f / 60.0f);
}
BENCHMARK(BM_AnimatorAdvanceWalkingFigure);

// Walk and run alternate every 0.2 s, so every frame samples two poses and blends them.
void BM_AnimatorAdvanceFadingFigure(benchmark::State& state) {
    Figures f(true);
    if (!ready(state, f)) return;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 12 == 0) f.animator->setInteger("AnimState", frame % 24 == 0 ? 1 : 2);
        f.animator->advance(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AnimatorAdvanceFadingFigure);

void BM_AnimatorAdvanceWithoutJoints(benchmark::State& state) {
    Figures f(false);
    if (!ready(state, f)) return;
    for (auto _ : state) f.animator->advance(1.0f / 60.0f);
}
BENCHMARK(BM_AnimatorAdvanceWithoutJoints);

} // namespace
} // namespace qf
