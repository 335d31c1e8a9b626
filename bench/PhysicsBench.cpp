// Physics costs: one fixed step of a level-sized scene (200 static boxes, 20 rigid bodies, a
// kinematic capsule walking through 30 triggers), and a ray of every hit through it.
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace qf {
namespace {

class Level {
public:
    Level() : engine(EngineConfig{.echoLog = false}) {
        addBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
        for (int i = 0; i < 199; ++i) // a grid of pillars 2 m apart
            addBox("Pillar", {static_cast<float>(i % 20) * 2 - 19, 1, static_cast<float>(i / 20) * 4 - 18},
                   {1, 2, 1});
        for (int i = 0; i < 20; ++i) {
            SceneObject& crate = addBox(
                "Crate", {static_cast<float>(i % 10) * 4 - 18, 0.25f, static_cast<float>(i / 10) * 8 - 16},
                glm::vec3(0.5f));
            bodies.push_back(&crate.addComponent<Rigidbody>());
        }
        for (int i = 0; i < 30; ++i) {
            SceneObject& zone = engine.createObject("Zone");
            zone.node().setLocalPosition(
                {static_cast<float>(i % 10) * 4 - 18, 1, static_cast<float>(i / 10) * 4 - 16});
            auto& box = zone.addComponent<BoxCollider>();
            box.setTrigger(true);
            box.setSize(glm::vec3(2));
            box.setEnabled(false); // the trigger flag is read when it joins the world
            box.setEnabled(true);
        }
        player = &engine.createObject("Player");
        player->addComponent<CapsuleCollider>();
        player->addComponent<Rigidbody>().isKinematic = true;
        walk();
    }

    /// Moves the player one step further along its loop through the zones.
    void walk() {
        float t = 0.02f * static_cast<float>(step_++);
        player->node().setLocalPosition(
            {18.0f * std::sin(0.3f * t), 1.0f, -12.0f + 2.0f * std::cos(0.7f * t)});
    }
    /// Keeps the crates moving (and awake), sliding in slow circles.
    void stir() {
        float t = 0.02f * static_cast<float>(step_);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            float a = t + static_cast<float>(i);
            bodies[i]->velocity = {2.0f * std::cos(a), bodies[i]->velocity.y, 2.0f * std::sin(a)};
        }
    }

    GameEngine engine;
    std::vector<Rigidbody*> bodies;
    SceneObject* player = nullptr;

private:
    SceneObject& addBox(const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = engine.createObject(name);
        o.node().setLocalPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    int step_ = 0;
};

void PhysicsStepOfLevel(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) { // settle: crates on the floor, then mostly asleep
        level.walk();
        level.engine.service<PhysicsWorld>().step(Clock::fixedStep);
    }
    for (auto _ : state) {
        level.walk();
        level.engine.service<PhysicsWorld>().step(Clock::fixedStep);
    }
    state.counters["colliders"] = static_cast<double>(level.engine.service<PhysicsWorld>().colliderCount());
}
BENCHMARK(PhysicsStepOfLevel)->Unit(benchmark::kMicrosecond);

void PhysicsStepOfLevelWithMovingCrates(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) {
        level.walk();
        level.stir();
        level.engine.service<PhysicsWorld>().step(Clock::fixedStep);
    }
    for (auto _ : state) {
        level.walk();
        level.stir();
        level.engine.service<PhysicsWorld>().step(Clock::fixedStep);
    }
}
BENCHMARK(PhysicsStepOfLevelWithMovingCrates)->Unit(benchmark::kMicrosecond);

void RaycastAllThroughLevel(benchmark::State& state) {
    Level level;
    level.engine.service<PhysicsWorld>().step(Clock::fixedStep);
    std::vector<RaycastHit> hits;
    std::size_t count = 0;
    for (auto _ : state) {
        // Along a row of pillars and zones, 40 m long.
        count = level.engine.service<PhysicsWorld>().raycastAll(hits, {-20.0f, 1.0f, -18.0f},
                                                                {1.0f, 0.0f, 0.05f}, 40.0f);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(count);
}
BENCHMARK(RaycastAllThroughLevel)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
