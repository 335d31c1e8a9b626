#pragma once
// AimAndBob: aiming down the sights and the bob of the view and the weapon, on the player object.
// Each frame it
// - aims while "Aim" is held with a ready weapon that can aim, not sprinting and with no off-hand
//   throw: it sets the player vitals' `zoomed` and moves the weapon from `hipPosition` to
//   `aimPosition`;
// - eases the bob amounts toward the walking, sprinting or aiming set: the camera multiplies the
//   carrier's unitless bob by `camPosBobAmt` (m) and `camAngleBobAmt`;
// - lets the weapon drift against the look (`side`, `raise`, m), which the camera also turns into
//   a slight roll while turning, and drops it by the camera's landing dip (`jumpOffset`, m).
// The roll values are what the camera tilts by: at rest it rolls about `walkStrafeRoll` degrees
// (`sprintStrafeRoll` sprinting) against full strafe input, and returns at `rollReturnSpeed`.
//
//   Player: AimAndBob { walkPosBob [0.025, 0.04], sprintStrafeRoll 2 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qf {

class CameraAnimationCarrier;
class PlayerBodyController;
class PlayerInputController;
class PlayerLookController;
class PlayerVitals;
class PlayerWeapons;

class AimAndBob : public Component {
public:
    // Bob amounts: position in metres (x sideways, y up), angles as scales of the carrier's bob.
    glm::vec2 walkPosBob{0.025f, 0.04f};
    glm::vec2 sprintPosBob{0.045f, 0.07f};
    glm::vec2 zoomPosBob{0.005f, 0.008f};
    glm::vec3 walkAngleBob{0.08f, 0.13f, 0.08f};
    glm::vec3 sprintAngleBob{0.2f, 0.3f, 0.2f};
    glm::vec3 zoomAngleBob{0.015f, 0.02f, 0.015f};
    float bobBlendSpeed = 6.0f; ///< 1/s toward the amounts of the current gait

    // Roll, read by the camera.
    float walkStrafeRoll = 1.0f;      ///< degrees of roll at full strafe input
    float sprintStrafeRoll = 2.0f;    ///< the same while sprinting
    float lookRoll = 0.5f;            ///< roll per metre of `side`, in hundreds of degrees
    float slowMoLookRoll = 0.1f;      ///< the same in slow motion, scaled by how slow
    float swimLookRoll = 0.25f;       ///< the same under water
    float rollReturnSpeed = 4.0f;     ///< 1/s, how fast the camera's tilt returns to level
    float swimRollReturnSpeed = 2.0f; ///< the same under water

    // The weapon, relative to the weapon holder (m).
    glm::vec3 hipPosition{0.22f, -0.2f, 0.4f};
    glm::vec3 aimPosition{0.0f, -0.1f, 0.3f};
    float aimSpeed = 8.0f;       ///< 1/s from hip to sights and back
    float weaponBobScale = 0.6f; ///< share of the camera's position bob the weapon takes
    float sideAmount = 0.003f;   ///< m of drift per degree turned in a frame
    float raiseAmount = 0.003f;  ///< m of drift per degree of pitch in a frame
    float maxOffset = 0.04f;     ///< m, the largest drift
    float offsetSpeed = 8.0f;    ///< 1/s, how fast the drift follows
    float throwLower = 0.25f;    ///< m the weapon drops during an off-hand throw

    // State.
    glm::vec2 camPosBobAmt{0.025f, 0.04f};
    glm::vec3 camAngleBobAmt{0.08f, 0.13f, 0.08f};
    float side = 0.0f;       ///< m the weapon has drifted sideways
    float raise = 0.0f;      ///< m the weapon has drifted up
    float jumpOffset = 0.0f; ///< m up (negative: down), set by the camera on landing
    float aimAmt = 0.0f;     ///< 0 hip .. 1 sights

    // The rig, found at start when unset.
    Ref<PlayerVitals> vitals;
    Ref<PlayerBodyController> body;
    Ref<PlayerInputController> input;
    Ref<PlayerLookController> look;
    Ref<PlayerWeapons> weapons;
    Ref<CameraAnimationCarrier> carrier;

    static void describe(TypeInfo<AimAndBob>& t);

    void onStart() override;
    void onUpdate() override;

private:
    bool wantsAim() const;
    void updateBob(float dt, bool zoomed);
    void updateDrift(float dt);
    void placeWeapon() const;

    float lastPitch_ = 0.0f;
    float lowered_ = 0.0f; ///< 0 .. 1, eased, while an off-hand throw is under way
};

} // namespace qf
