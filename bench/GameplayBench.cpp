// The headless game's cost on the real level: one game tick (Engine::runFrame of 1/60 s) of the
// Gameplay scene after the start popup is dismissed, with the player walking in a slow circle (and
// the neighbour on his rounds, unable to make the player out: a catch would stop the clock); the
// same with 100 extra trigger zones standing on the floors (as task objects do); and the level's
// fixed physics step beside a bare Bullet step of the same world (GameplayBulletMirror.h).
//
// Run from the repository (or set QF_ASSETS to the assets folder):
//   build/release/bench/quietfoot_bench --benchmark_filter=Gameplay --benchmark_repetitions=5

#include "GameplayBulletMirror.h"
#include "GameplayStart.h"
#include "LevelAssets.h"

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Clock.h"
#include "progress/PrefsManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace qf {
namespace {

/// The Gameplay level, loaded, started and with the player walking.
class GameplayLevel {
public:
    /// Degrees a frame the player turns while walking: a circle of about 3 m radius in the street.
    static constexpr float turnPerFrame = 1.0f;

    GameplayLevel()
        : engine(EngineConfig{.assetsDir = bench::levelAssetsDir(), .seed = 3, .echoLog = false}) {
        installGame(engine);
        // The second night: its clock counts up, so no time-up ends the level however long the
        // benchmark runs.
        engine.makeCurrent();
        PrefsManager::setCurrentLevel(1);
        if (!bench::startGameplay(engine)) return;
        player = engine.findWithTag("Player");
        // He patrols and looks, but cannot make out the player walking his circles in the street.
        if (auto* vitals = player ? player->component<PlayerVitals>() : nullptr) vitals->invisible = true;
        ready = player && player->activeInHierarchy();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    }
    void walk() {
        engine.input().setAxis("Vertical", 1.0f);
        engine.input().setAxis("Mouse X", turnPerFrame);
    }
    /// Trigger zones of 1 m standing on the ground in a grid over the garden and the house.
    void addTriggerZones(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& zone = engine.createObject("ExtraTaskZone" + std::to_string(i));
            zone.node().setLocalPosition(
                {static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f, static_cast<float>(i / 10) * 3.0f - 20.0f});
            auto& box = zone.addComponent<BoxCollider>();
            box.setTrigger(true);
            box.setSize(glm::vec3(1.0f));
            box.setEnabled(false); // the trigger flag is read when it joins the world
            box.setEnabled(true);
        }
    }

    Engine engine;
    SceneObject* player = nullptr;
    bool ready = false;
};

bool skipUnlessReady(benchmark::State& state, const GameplayLevel& level) {
    if (level.ready) return false;
    state.SkipWithError(
        "the Gameplay level did not load and start (run from the repository or set QF_ASSETS)");
    return true;
}

void tick(benchmark::State& state, int extraTriggers) {
    GameplayLevel level;
    if (skipUnlessReady(state, level)) return;
    level.addTriggerZones(extraTriggers);
    level.walk();
    level.frames(120);
    for (auto _ : state) level.engine.runFrame(1.0 / 60.0);
    state.counters["colliders"] = static_cast<double>(level.engine.service<PhysicsWorld>().colliderCount());
    // 1 while the level runs; a catch would stop its clock and make the frames cheap.
    state.counters["time_scale"] = level.engine.clock().timeScale();
}

/// One game tick with the player walking.
void BM_GameplayTickWalking(benchmark::State& state) {
    tick(state, 0);
}
BENCHMARK(BM_GameplayTickWalking)->Unit(benchmark::kMicrosecond);

/// The same with 100 more trigger zones on the floors.
void BM_GameplayTickWalkingWith100Triggers(benchmark::State& state) {
    tick(state, 100);
}
BENCHMARK(BM_GameplayTickWalkingWith100Triggers)->Unit(benchmark::kMicrosecond);

/// The player's walking velocity for step `i` of a circle: 3 m/s, turning 50 degrees a second.
glm::vec3 circleVelocity(int i, float fall) {
    float a = glm::radians(50.0f) * static_cast<float>(i) * static_cast<float>(Clock::fixedStep);
    return {3.0f * std::sin(a), fall, 3.0f * std::cos(a)};
}

/// The level's own fixed step (sync, simulate, write-back, trigger and collision calls), the player
/// walking in a circle by its velocity, as its controller does.
void BM_GameplayFixedStep(benchmark::State& state) {
    GameplayLevel level;
    if (skipUnlessReady(state, level)) return;
    Rigidbody* body = level.player->component<Rigidbody>();
    PhysicsWorld& physics = level.engine.service<PhysicsWorld>();
    int i = 0;
    for (; i < 100; ++i) {
        body->velocity = circleVelocity(i, body->velocity.y);
        physics.step(Clock::fixedStep);
    }
    for (auto _ : state) {
        body->velocity = circleVelocity(i++, body->velocity.y);
        physics.step(Clock::fixedStep);
    }
}
BENCHMARK(BM_GameplayFixedStep)->Unit(benchmark::kMicrosecond);

/// A bare Bullet step of the same world: its colliders and bodies copied into a Bullet world of the
/// same settings, the player's capsule given the same velocities, nothing else around it.
void BM_GameplayBareBulletStep(benchmark::State& state) {
    GameplayLevel level;
    if (skipUnlessReady(state, level)) return;
    bench::BulletMirror mirror(level.engine, *level.player);
    if (!mirror.error().empty()) {
        state.SkipWithError(mirror.error().c_str());
        return;
    }
    int i = 0;
    for (; i < 100; ++i) mirror.step(circleVelocity(i, mirror.playerVelocity().y), Clock::fixedStep);
    for (auto _ : state) mirror.step(circleVelocity(i++, mirror.playerVelocity().y), Clock::fixedStep);
    state.counters["objects"] = static_cast<double>(mirror.objectCount());
}
BENCHMARK(BM_GameplayBareBulletStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
