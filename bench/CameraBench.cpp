// The camera's per-frame update on the full player rig: in first person while walking, and in
// third person in orbit and in pivot mode, with a wall in the line-of-sight cast. Each iteration is
// one call of the update; the frame around it ran before the timing starts.
#include "app/EngineAssembly.h"
#include "camera/CameraComponents.h"
#include "camera/CameraControl.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

namespace qf {
namespace {

// The scene is built in code, with no assets folder needed. The engine is a member and holds all
// the objects, so camera is a borrowed pointer that is good only while the Rig lives.
class Rig {
public:
    Rig() : engine(EngineConfig{.echoLog = false}) {
        // Centred half a metre down and 1 m thick, so its top lies at y = 0, where the player
        // stands.
        box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        box("Wall", {0.0f, 1.5f, -3.0f}, {6.0f, 4.0f, 0.2f});
        SceneObject& player = make("Player");
        player.tag = "Player";
        // Layer 8 is the one left out of clipMask below, so that the camera's cast does not stop
        // at the player's own capsule.
        player.setLayer(8);
        auto& capsule = player.addComponent<CapsuleCollider>();
        // Half of the 1.8 m height, which puts the capsule's lower end at the player's origin, on
        // the floor.
        capsule.setCenter({0.0f, 0.9f, 0.0f});
        capsule.setHeight(1.8f);
        capsule.setRadius(0.35f);
        player.addComponent<Rigidbody>().mass = 70.0f;
        player.addComponent<PlayerInputController>();
        auto& body = player.addComponent<PlayerBodyController>();
        auto& vitals = player.addComponent<PlayerVitals>();
        player.addComponent<AimAndBob>();
        SceneObject& lean = make("LeanPoint", &player);
        lean.node().setLocalPosition({0.0f, 1.6f, 0.0f});
        body.leanPoint = &lean;
        SceneObject& pivot = make("CameraRig", &player);
        pivot.node().setLocalPosition({0.0f, 1.6f, 0.0f});
        pivot.addComponent<PlayerLookController>();
        pivot.addComponent<CameraAnimationCarrier>();
        SceneObject& cameraObject = make("MainCamera", &pivot);
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.addComponent<CameraControl>();
        camera->playerObj = &player;
        camera->clipMask = static_cast<int>(~LayerMask::of(8));
        SceneObject& holder = make("WeaponHolder", &cameraObject);
        holder.addComponent<WeaponSway>();
        holder.addComponent<PlayerWeapons>();
        make("Pistol", &holder).addComponent<WeaponBehaviour>();
        vitals.weaponObj = &holder;
        // One second of game time, run last because the references between components set above
        // must be in place before the first frame.
        frames(60);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    }
    // The button is down for one whole frame and up for the next, so each tap is a separate press
    // and costs two frames.
    void tap(const char* button) {
        engine.input().setButton(button, true);
        frames(1);
        engine.input().setButton(button, false);
        frames(1);
    }

    GameEngine engine;
    CameraControl* camera = nullptr;

private:
    SceneObject& make(const char* name, SceneObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
    void box(const char* name, glm::vec3 centre, glm::vec3 size) {
        SceneObject& o = make(name);
        o.node().setLocalPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
    }
};

/// Times the update in the view the rig is in, after checking it is the one meant.
void run(benchmark::State& state, Rig& rig, bool thirdPerson, bool orbit) {
    const CameraControl& c = *rig.camera;
    // The orbit argument counts only in third person; the first-person benchmark passes false and
    // it is not looked at.
    if (c.thirdPersonActive != thirdPerson || (thirdPerson && c.angleState == orbit)) {
        state.SkipWithError("the rig is not in the view this benchmark is for");
        return;
    }
    // Only the camera's hook runs here, with no engine frame between calls, so input and physics
    // stay as the last frame left them.
    for (auto _ : state) rig.camera->onLateUpdate();
}

void BM_CameraUpdateFirstPerson(benchmark::State& state) {
    Rig rig;
    rig.engine.input().setAxis("Vertical", 0.5f);
    // Half a second of walking, so that the timed update starts from a moving player.
    rig.frames(30);
    run(state, rig, false, false);
}
BENCHMARK(BM_CameraUpdateFirstPerson);

void BM_CameraUpdateThirdPersonOrbit(benchmark::State& state) {
    Rig rig;
    // The rig starts in first person, so a single tap brings third person. No movement axis is
    // set, and that is what keeps the camera in orbit mode.
    rig.tap("Toggle View");
    rig.frames(60);
    run(state, rig, true, true);
}
BENCHMARK(BM_CameraUpdateThirdPersonOrbit);

void BM_CameraUpdateThirdPersonPivot(benchmark::State& state) {
    Rig rig;
    rig.tap("Toggle View");
    // This axis is the only difference from the orbit setup: with the player moving, angleState is
    // expected to be false after the second of frames below.
    rig.engine.input().setAxis("Vertical", 0.3f);
    rig.frames(60);
    run(state, rig, true, false);
}
BENCHMARK(BM_CameraUpdateThirdPersonPivot);

/// The line-of-sight sphere cast on its own (the biggest part of a third-person update).
void BM_CameraLineOfSight(benchmark::State& state) {
    Rig rig;
    rig.tap("Toggle View");
    rig.frames(60);
    CameraControl& c = *rig.camera;
    // A negative result is taken as a hit. With zero or more the benchmark ends with an error, as
    // it would otherwise time a cast that meets nothing.
    if (c.AdjustLineOfSight(c.targetPos2, c.direction) >= 0.0f) {
        state.SkipWithError("the cast should meet the wall");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(c.AdjustLineOfSight(c.targetPos2, c.direction));
}
BENCHMARK(BM_CameraLineOfSight);

} // namespace
} // namespace qf
