#pragma once
// The whole player rig the camera expects, built in code in an engine of its own, on a 40 x 40 m
// floor whose top is y = 0:
//
//   Player (layer 8; capsule, body, input, body controller, vitals, aim and bob)
//     LeanPoint
//     CameraRig: the look pivot (look controller, camera animation carrier)
//       MainCamera (tag MainCamera; CameraControl, and a TestAnimator when asked)
//         WeaponHolder (weapon sway, weapon set): the vitals' weaponObj
//           Pistol (WeaponBehaviour)
//
// The camera's clipMask leaves the player's layer out. Tests change fields, add walls with box(),
// then install(); frames run at a fixed 1/60 s. Table tests make one rig per case.

#include "app/EngineAssembly.h"
#include "camera/CameraComponents.h"
#include "camera/CameraControl.h"
#include "platform/animation/AnimationStateSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ThirdPersonModel.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"
#include "platform/kit/WorldRecentring.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineDriver.h"

#include <memory>
#include <string>
#include <string_view>

namespace qf::test {

/// An animation controller stand-in: layer 0's current state has run `normalizedTime`.
class TestAnimator : public Component, public AnimationStateSource {
public:
    float normalizedTime = 0.0f;
    static void describe(TypeInfo<TestAnimator>& t) {
        t.field("normalizedTime", &TestAnimator::normalizedTime);
    }
    float currentStateTime(int layer) const override { return layer == 0 ? normalizedTime : 0.0f; }
};

struct CameraRigOptions {
    bool animator = false;   ///< a TestAnimator on the camera
    bool recentring = false; ///< a WorldRecentring on the player
    bool model = false;      ///< a ThirdPersonModel with a Body child on the player
    bool underRoot = false;  ///< the player below a "Rig" object (its body's usual parent)
};

class CameraRig : public test::EngineDriver {
public:
    static constexpr int playerLayer = 8;
    static constexpr double frameTime = 1.0 / 60.0;

    explicit CameraRig(CameraRigOptions options = {})
        : EngineDriver(EngineConfig{.echoLog = false}, frameTime) {
        engine.types().add<TestAnimator>("TestAnimator");
        build(options);
    }

    SceneObject& box(std::string name, glm::vec3 centre, glm::vec3 size) {
        SceneObject& o = make(std::move(name));
        o.node().setLocalPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    float now() { return static_cast<float>(engine.clock().time()); }

    /// Into third person with a tap of the toggle, then `settle` seconds of it.
    void enterThirdPerson(double settle = 0.5) {
        tap("Toggle View");
        seconds(settle);
    }

    SceneObject* root = nullptr;
    SceneObject* player = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* cameraObject = nullptr;
    SceneObject* holder = nullptr;
    CameraControl* camera = nullptr;
    PlayerBodyController* body = nullptr;
    PlayerInputController* input = nullptr;
    PlayerLookController* look = nullptr;
    PlayerVitals* vitals = nullptr;
    AimAndBob* bob = nullptr;
    CameraAnimationCarrier* carrier = nullptr;
    WeaponSway* sway = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehaviour* pistol = nullptr;
    TestAnimator* animator = nullptr;
    WorldRecentring* recentring = nullptr;
    ThirdPersonModel* model = nullptr;
    SceneObject* modelBody = nullptr;

private:
    void build(const CameraRigOptions& options) {
        box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        if (options.underRoot) root = &make("Rig");
        buildPlayer(options);
        buildView(options);
        buildWeapons();
        vitals->weaponObj = holder;
        camera->playerObj = player;
        camera->PlayerCharacterComponent = model; // a scene field: the set-up does not look for it
        camera->clipMask = static_cast<int>(~LayerMask::of(playerLayer));
    }

    void buildPlayer(const CameraRigOptions& options) {
        player = &make("Player", root);
        player->tag = "Player";
        player->setLayer(playerLayer);
        auto& capsule = player->addComponent<CapsuleCollider>();
        capsule.setCenter({0.0f, 0.9f, 0.0f});
        capsule.setRadius(0.35f);
        capsule.setHeight(1.8f);
        player->addComponent<Rigidbody>().mass = 70.0f;
        input = &player->addComponent<PlayerInputController>();
        body = &player->addComponent<PlayerBodyController>();
        vitals = &player->addComponent<PlayerVitals>();
        bob = &player->addComponent<AimAndBob>();
        if (options.recentring) recentring = &player->addComponent<WorldRecentring>();
        SceneObject& lean = make("LeanPoint", player);
        lean.node().setLocalPosition({0.0f, 1.6f, 0.0f});
        body->leanPoint = &lean;
        if (options.model) {
            model = &player->addComponent<ThirdPersonModel>();
            modelBody = &make("Body", player);
            model->model = modelBody;
        }
    }

    void buildView(const CameraRigOptions& options) {
        pivot = &make("CameraRig", player);
        pivot->node().setLocalPosition({0.0f, 1.6f, 0.0f});
        look = &pivot->addComponent<PlayerLookController>();
        carrier = &pivot->addComponent<CameraAnimationCarrier>();
        cameraObject = &make("MainCamera", pivot);
        cameraObject->tag = "MainCamera";
        camera = &cameraObject->addComponent<CameraControl>();
        if (options.animator) animator = &cameraObject->addComponent<TestAnimator>();
    }

    void buildWeapons() {
        holder = &make("WeaponHolder", cameraObject);
        sway = &holder->addComponent<WeaponSway>();
        weapons = &holder->addComponent<PlayerWeapons>();
        SceneObject& gun = make("Pistol", holder);
        pistol = &gun.addComponent<WeaponBehaviour>();
    }
};

} // namespace qf::test
