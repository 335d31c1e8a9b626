#pragma once
// CameraControl::Rig: the rig's pieces and this frame's clock and player pose, resolved once at
// the top of CameraControl's update so the steps work on plain pointers and values. It lives for
// one call of the update only. Internal to the camera's sources.

#include "camera/CameraControl.h"

#include <glm/vec3.hpp>

namespace qf {

struct CameraControl::Rig {
    // Always present once resolve() succeeds.
    Node* self = nullptr;
    Node* player = nullptr;
    Node* mainCamera = nullptr; ///< this object's node when no main camera is found
    Node* pivot = nullptr;      ///< the look pivot: this object's parent
    SceneObject* weaponObject = nullptr;
    PlayerVitals* vitals = nullptr;
    PlayerBodyController* body = nullptr;
    AimAndBob* bob = nullptr;
    PlayerLookController* look = nullptr;
    PlayerInputController* input = nullptr;
    WeaponSway* sway = nullptr;
    CameraAnimationCarrier* carrier = nullptr;
    PlayerWeapons* weapons = nullptr;
    // Optional.
    WeaponBehaviour* weapon = nullptr;
    WorldRecentring* recentring = nullptr;
    ThirdPersonModel* model = nullptr;
    const AnimationStateSource* animator = nullptr;

    glm::vec3 playerPosition{0.0f};
    glm::vec3 playerRight{1.0f, 0.0f, 0.0f};
    glm::vec3 playerUp{0.0f, 1.0f, 0.0f};
    float now = 0.0f;      ///< game time
    float dt = 0.0f;       ///< frame time
    float smoothDt = 0.0f; ///< smoothed frame time
    float timeScale = 1.0f;
};

} // namespace qf
