#pragma once
// A player rig on a floor, built in code in an engine of its own: the player root (capsule, body,
// input, body controller) with a look pivot and a lean point below it. Tests add walls or
// ceilings with box(), then install(). Table tests make one rig per case.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineDriver.h"

#include <memory>
#include <string>
#include <string_view>

namespace qf::test {

class PlayerRig : public EngineDriver {
public:
    PlayerRig() = default;
    explicit PlayerRig(EngineConfig config) : EngineDriver(std::move(config)) {}

    SceneObject& box(std::string name, glm::vec3 centre, glm::vec3 size) {
        SceneObject& o = make(std::move(name));
        o.node().setLocalPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    /// The rig with its feet at `feet` on a 40 x 40 m floor whose top is y = 0.
    void buildRig(glm::vec3 feet = {0.0f, 0.0f, 0.0f}) {
        box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        player = &make("Player");
        player->node().setLocalPosition(feet);
        capsule = &player->addComponent<CapsuleCollider>();
        capsule->setCenter({0.0f, 0.9f, 0.0f});
        capsule->setRadius(0.35f);
        capsule->setHeight(1.8f);
        rigidbody = &player->addComponent<Rigidbody>();
        rigidbody->mass = 70.0f;
        input = &player->addComponent<PlayerInputController>();
        body = &player->addComponent<PlayerBodyController>();
        SceneObject& pivot = make("LookPivot", player);
        pivot.node().setLocalPosition({0.0f, 1.6f, 0.0f});
        look = &pivot.addComponent<PlayerLookController>();
        leanPoint = &make("LeanPoint", player);
        leanPoint->node().setLocalPosition({0.0f, 1.6f, 0.0f});
        auto& head = leanPoint->addComponent<SphereCollider>();
        head.setRadius(0.2f);
        head.setTrigger(true);
        body->leanPoint = leanPoint;
        body->leanCollider = &head;
    }

    glm::vec3 feet() const { return player->node().position(); }
    glm::vec3 horizontalVelocity() const { return {rigidbody->velocity.x, 0.0f, rigidbody->velocity.z}; }

    SceneObject* player = nullptr;
    SceneObject* leanPoint = nullptr;
    CapsuleCollider* capsule = nullptr;
    Rigidbody* rigidbody = nullptr;
    PlayerInputController* input = nullptr;
    PlayerBodyController* body = nullptr;
    PlayerLookController* look = nullptr;
};

} // namespace qf::test
