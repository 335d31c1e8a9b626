// CameraControl's third-person view: the view toggle and its tap window, the scope rule, the entry,
// the orbit and pivot modes, the zoom, the line-of-sight cast, the return move into the head and
// the return step that hands the view back to the look controller.
#include "camera/CameraControl.h"

#include "camera/CameraRig.h"
#include "platform/core/Engine.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ThirdPersonModel.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr float kTapFrames = 30.0f;    // a release within this many frame times is a tap
constexpr float kHoldToOrbit = 0.2f;   // s the toggle is held before the camera orbits
constexpr float kEntryZoom = 0.65f;    // share of maxZoom the view starts at
constexpr float kZoomStep = 5.0f;      // m per unit of the zoom axis
constexpr float kMaxOutwardLag = 0.5f; // m the correction may trail the cast outward
constexpr float kReleaseCalm = 0.1f;   // s after letting go of fire before the idle orbit
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// The weapon's readiness after a switch (no weapon counts as ready).
bool weaponReady(const PlayerWeapons& weapons, const WeaponBehaviour* weapon, float now) {
    return now > weapons.switchTime + (weapon ? weapon->readyTime : 0.0f);
}

} // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
    const float wrapped = std::fmod(angle, 360.0f); // keeps the sign: -370 gives -10
    return std::min(std::max(wrapped, min), max);
}

float CameraControl::AdjustLineOfSight(glm::vec3 target, glm::vec3 direction) {
    // Triggers (zones the player walks into) are not scenery and never pull the camera in.
    auto found = engine().service<PhysicsWorld>().sphereCast(target, sphereSizeTpCol, direction, zoomDistance,
                                                             static_cast<std::uint32_t>(clipMask),
                                                             QueryTriggers::Ignore);
    if (!found || !found->object) return 0.0f;
    if (found->object->compareTag("Usable") || found->object->compareTag("NoHitMark")) return 0.0f;
    return found->distance - zoomDistance + rayTestPadding;
}

// Toggle and scope --------------------------------------------------------------------------------

void CameraControl::viewToggle(Rig& rig, float now) {
    const PlayerInputController& in = *rig.input;
    // A press in first person switches at once; in third person the release decides, because the
    // press may turn into an orbit. The tap window scales with the frame time: at 1/60 s it is 30
    // / 60 = 0.5 s. Orbiting starts after 0.2 s, so a release at 0.3 s ends the orbit and still
    // counts as a tap.
    if (in.toggleViewPress) {
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
            tpPressState = true; // this press entered third person; its release does not toggle
            thirdPersonActive = true;
        }
    }
    if (!in.toggleViewHold) {
        if (now < tpPressTime + rig.dt * kTapFrames && !tpPressState) {
            if (!thirdPersonActive) {
                thirdPersonActive = true;
            } else if (allowFirstPerson && !tpSwitching) {
                tpSwitching = true;
            }
        }
        rotating = false;
        if (idleRotating) rotated = false;
        tpPressState = true;
    } else if (now > tpPressTime + kHoldToOrbit && !rig.vitals->zoomed) {
        rotating = true;
    }
}

// For a weapon that zooms in first person, zooming drops the orbit at once, without returnMove,
// and tpScopeState remembers to restore it. Changing to a weapon without zoomToFirstPerson clears
// that memory, so the view then stays in first person.
void CameraControl::scopeRule(Rig& rig, float now) {
    const WeaponBehaviour* weapon = rig.weapon;
    if (!weapon || !weapon->zoomToFirstPerson) {
        tpScopeState = false;
        return;
    }
    const bool zoomed = rig.vitals->zoomed;
    if (zoomed && thirdPersonActive && weaponReady(*rig.weapons, weapon, now)) {
        thirdPersonActive = false;
        tpScopeState = true;
    }
    if (tpScopeState && !zoomed) {
        tpScopeState = false;
        thirdPersonActive = true;
    }
}

// The view ------------------------------------------------------------------------------------------

void CameraControl::enterThirdPerson(Rig& rig, float now) {
    PlayerLookController& look = *rig.look;
    look.playerMovedTime = now;
    const glm::quat pivotRotation = rig.pivot->rotation();
    look.yaw = eulerAnglesDegrees(pivotRotation).y;
    camRotation = pivotRotation;
    currentDistance = 0.0f;
    zoomDistance = maxZoom * kEntryZoom;
    // With the default fields this starts at 0.45 m, or 0.3 m when sprinting, and aimOrbit eases
    // it out to the zoomDistance of 6.5 m.
    smoothedDistance = tpModeSwitchZoomDist - (rig.body->sprinting ? 0.35f : 0.2f);
    rig.sway->setEnabled(false);
    tpState = true;
}

void CameraControl::thirdPersonView(Rig& rig, float now) {
    if (!tpState) enterThirdPerson(rig, now);
    // Read before the steps below turn the pivot or the camera; the weapon and orbitWithCamera
    // need the rotation the view had at the start of this step.
    const glm::quat cameraRotation = rig.mainCamera->rotation();
    rig.weaponObject->node().setRotation(cameraRotation);
    rig.look->thirdPerson = true;
    // aimOrbit goes first, as orbitDistance casts from the centre and along the direction it sets.
    // currentDistance is the correction from that cast, so a negative value shortens the arm
    // below.
    aimOrbit(rig);
    orbitDistance(rig, now);
    Node* moved = orbitMode(rig, now) ? orbitWithCamera(rig, cameraRotation) : orbitWithPivot(rig);
    moved->setPosition(camPos + direction * (currentDistance + smoothedDistance) +
                       rig.playerUp * offsetAmt.y);
    if (!rig.body->moving) {
        rig.bob->side = 0.0f;
        rig.bob->raise = 0.0f;
    }
}

void CameraControl::aimOrbit(Rig& rig) {
    const PlayerLookController& look = *rig.look;
    horizontal = look.yaw;
    vertical = ClampAngle(look.pitch + look.recoilY, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);
    smoothedDistance = lerp(smoothedDistance, zoomDistance, rig.smoothDt * 9.0f);
    targetPos2 = camPos + rig.playerUp * (offsetAmt.y * 1.25f);
    // At smoothDt 1/60 and normal speed the factor is 0.35. The division by timeScale speeds the
    // turn up in slow motion and needs a timeScale above zero. The sideways share below is divided
    // by the distance because thirdPersonView multiplies by it again: at 6.5 m, 0.4 m becomes
    // 0.062 and ends as 0.4 m while nothing shortens the arm.
    camRotation = slerp(camRotation, eulerDegrees({-vertical, horizontal, 0.0f}),
                        rig.smoothDt * 0.35f * 60.0f / rig.timeScale);
    // With no distance the sideways share is undefined; the last direction stands.
    if (smoothedDistance != 0.0f)
        direction = camRotation * glm::vec3(-offsetAmt.x / smoothedDistance, 0.0f, -1.0f);
}

Node* CameraControl::orbitWithCamera(Rig& rig, const glm::quat& cameraRotation) {
    // angleState means the pivot carried the view until now. The pivot takes the camera's rotation
    // once, after which only the camera is turned here, so the pivot keeps that heading during the
    // orbit.
    if (angleState) {
        rig.pivot->setRotation(cameraRotation);
        angleState = false;
    }
    const bool moveInput = rig.input->moveX != 0.0f || rig.input->moveY != 0.0f;
    if (rotating && moveInput) {
        rotated = true;
        idleRotating = false;
    } else {
        idleRotating = true;
    }
    rig.look->idleOrbit = true;
    rig.mainCamera->setRotation(camRotation);
    return rig.mainCamera;
}

Node* CameraControl::orbitWithPivot(Rig& rig) {
    if (!angleState) {
        // After an orbit with move input, the yaw is taken back from the pivot, which the orbit
        // did not turn; after an idle orbit the yaw stays where the look left it.
        if (rotated) {
            rig.look->yaw = eulerAnglesDegrees(rig.pivot->rotation()).y;
            rotated = false;
        }
        // The camera is laid on the pivot's pose, so from here moving the pivot, its parent,
        // carries the camera without an offset.
        rig.mainCamera->setPositionAndRotation(rig.pivot->position(), rig.pivot->rotation());
        angleState = true;
    }
    idleRotating = false;
    rig.look->idleOrbit = false;
    rig.pivot->setRotation(camRotation);
    return rig.pivot;
}

bool CameraControl::orbitMode(const Rig& rig, float now) const {
    if (rotating) return true;
    const PlayerInputController& in = *rig.input;
    const float released = rig.weapon ? rig.weapon->releaseTime : 0.0f;
    return in.moveX == 0.0f && in.moveY == 0.0f && !in.fireHold && !in.grenadeHold && !in.meleePress &&
           now >= released + kReleaseCalm && !rig.weapons->offhandThrowActive && !constantLooking &&
           !rig.vitals->zoomed;
}

// Distance --------------------------------------------------------------------------------------------

void CameraControl::orbitDistance(Rig& rig, float now) {
    if (tpSwitching) {
        returnMove(rig, now);
        return;
    }
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    const float eased = smoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, rig.dt);
    // Caps the easing when the camera must come nearer: if the target jumps from 0 to -3, the
    // correction is at once at most -2.5 and eases only the last half metre.
    currentDistance = std::min(targetDistance + kMaxOutwardLag, eased);
    offsetAmt.x = lerp(offsetAmt.x, offset.x, rig.smoothDt * 6.0f);
    offsetAmt.y = lerp(offsetAmt.y, offset.y, rig.smoothDt * 6.0f);
    zoom(rig, now);
}

void CameraControl::zoom(Rig& rig, float now) {
    if (rig.vitals->zoomed) {
        if (!zoomState) {
            // Saved on the first zoomed frame only; later the distance may already be minZoom, and
            // that would be restored instead.
            zoomState = true;
            previousZoomDist = zoomDistance;
        }
        const WeaponBehaviour* weapon = rig.weapon;
        const float swing = weapon ? weapon->meleeSwingDelay : 0.0f;
        if (weaponReady(*rig.weapons, weapon, now) && swing == 0.0f) zoomDistance = minZoom;
        return;
    }
    if (zoomState) {
        zoomState = false;
        zoomDistance = previousZoomDist;
    }
    if (rotating)
        zoomDistance = std::clamp(zoomDistance - kZoomStep * rig.input->zoomInput, minZoom, maxZoom);
}

void CameraControl::returnMove(Rig& rig, float now) {
    offsetAmt.x = lerp(offsetAmt.x, 0.0f, rig.smoothDt * 6.0f);
    offsetAmt.y = lerp(offsetAmt.y, fpZoomHeadHeight, rig.smoothDt * 6.0f);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = smoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, rig.dt);
    // aimOrbit eases smoothedDistance towards the 0.65 m set above, and the move ends below 0.85
    // m. At 1/60 s each step leaves 85% of the gap, so from 6.5 m it takes about 21 steps.
    if (smoothedDistance >= tpModeSwitchZoomDist + 0.2f) return;
    smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.0f;
    if (rig.model) rig.model->switchTime = now;
    targetPos2 = camPos + rig.playerUp * (offsetAmt.y * (rig.body->capsuleHeight * 0.5f));
    // tpState is left set: it is what makes firstPersonView run returnStep.
    thirdPersonActive = false;
    tpSwitching = false;
}

// Back in the head ------------------------------------------------------------------------------------

void CameraControl::returnStep(Rig& rig, float now) {
    PlayerLookController& look = *rig.look;
    look.playerMovedTime = now;
    look.setEnabled(false);
    rig.pivot->setRotation(eulerDegrees({-vertical, horizontal, 0.0f}));
    rig.mainCamera->setRotation(rig.pivot->rotation());
    look.setEnabled(true);
    // The view carries on where the orbit looked. vertical already contains recoilY from aimOrbit,
    // so clearing the recoil below keeps it from being counted twice.
    look.yaw = horizontal;
    look.pitch = vertical;
    look.horizontalDelta = look.recoilY = look.recoilX = 0.0f;
    look.xQuat = look.yQuat = look.originalRotation = kNoRotation;
    WeaponSway& sway = *rig.sway;
    sway.setEnabled(true);
    sway.localRaise = sway.localSide = 0.0f;
    tpState = false;
}

} // namespace qf
