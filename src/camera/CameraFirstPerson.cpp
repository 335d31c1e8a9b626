// CameraControl's first-person view: the camera at the eye, its tilt returning to level, and the
// roll, lean and bob added on top.
#include "camera/CameraControl.h"

#include "camera/CameraRig.h"
#include "platform/core/Engine.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/math/Math.h"

namespace qf {

namespace {

constexpr double kSettleTime = 1.0;         // s after the level loads with the fast tilt return
constexpr float kSettleReturnSpeed = 32.0f; // 1/s
constexpr float kAngleRate = 75.0f;         // angle offsets are given per 1/75 s
constexpr float kLeanRoll = 3.0f;           // degrees of roll per unit of lean, at rest

} // namespace

void CameraControl::firstPersonView(Rig& rig) {
    if (tpState) returnStep(rig, rig.now);
    rig.pivot->setPosition(camPos);
    rig.mainCamera->setPosition(camPos);
    rig.look->thirdPerson = false;

    const AimAndBob& bob = *rig.bob;
    if (engine().clock().timeSinceLevelLoad() < kSettleTime) {
        returnSpeedAmt = kSettleReturnSpeed;
    } else {
        returnSpeedAmt = viewUnderwater ? bob.swimRollReturnSpeed : bob.rollReturnSpeed;
    }
    const float slowness = 1.0f - rig.timeScale;
    if (rig.body->sprinting) {
        rollAmt = bob.sprintStrafeRoll;
        lookRollAmt = slowness * -1000.0f * bob.slowMoLookRoll;
    } else {
        rollAmt = bob.walkStrafeRoll;
        if (!viewUnderwater && rig.timeScale < 1.0f) {
            lookRollAmt = slowness * -500.0f * bob.slowMoLookRoll;
        } else {
            lookRollAmt = -100.0f * (viewUnderwater ? bob.swimLookRoll : bob.lookRoll);
        }
    }
    tilt(rig, rig.dt);
}

void CameraControl::tilt(Rig& rig, float dt) {
    Node& camera = *rig.self;
    camera.setLocalRotation(
        slerp(camera.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), dt * returnSpeedAmt));
    deltaAmt = clamp01(dt) * kAngleRate;

    const glm::vec3 angles = eulerAnglesDegrees(camera.localRotation());
    const glm::vec3 a = rig.carrier->camAngleAnim;
    const glm::vec3 b = rig.bob->camAngleBobAmt;
    const float d = deltaAmt;
    const float settle = dt * returnSpeedAmt;
    // The carrier's yaw and pitch cross over: its y drives the pitch (x), its x the yaw (y).
    const float x = angles.x - a.y * b.y * d + d * CameraAnglesAnim.x;
    const float y = angles.y - a.x * b.x * d + d * CameraAnglesAnim.y;
    const float z = angles.z - a.z * b.z * d + d * CameraAnglesAnim.z -
                    kLeanRoll * rig.body->leanAmt * settle - rig.body->inputX * rollAmt * settle -
                    rig.bob->side * lookRollAmt * settle;
    tempCamAngles = eulerDegrees({x, y, z});
    camera.setLocalRotation(tempCamAngles);
}

} // namespace qf
