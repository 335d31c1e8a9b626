/*
 * Computes each frame how far the weapon is aimed, how strong the bob is and how far the weapon
 * drifts, then places the weapon. onStart() fills in the references the scene left empty; later
 * code tolerates the ones still missing. onUpdate() runs in a fixed order: the aim decision feeds
 * the bob, and aim, bob and drift are all inputs to placeWeapon(). Other code meets this component
 * through its public fields, such as aimAmt, side and camPosBobAmt.
 */
#include "platform/kit/AimAndBob.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/math/Math.h"

#include <algorithm>

namespace qf {

void AimAndBob::describe(TypeInfo<AimAndBob>& t) {
    using A = AimAndBob;
    t.field("walkPosBob", &A::walkPosBob).field("sprintPosBob", &A::sprintPosBob);
    t.field("zoomPosBob", &A::zoomPosBob).field("walkAngleBob", &A::walkAngleBob);
    t.field("sprintAngleBob", &A::sprintAngleBob).field("zoomAngleBob", &A::zoomAngleBob);
    t.field("bobBlendSpeed", &A::bobBlendSpeed);
    t.field("walkStrafeRoll", &A::walkStrafeRoll).field("sprintStrafeRoll", &A::sprintStrafeRoll);
    t.field("lookRoll", &A::lookRoll).field("slowMoLookRoll", &A::slowMoLookRoll);
    t.field("swimLookRoll", &A::swimLookRoll).field("rollReturnSpeed", &A::rollReturnSpeed);
    t.field("swimRollReturnSpeed", &A::swimRollReturnSpeed);
    t.field("hipPosition", &A::hipPosition).field("aimPosition", &A::aimPosition);
    t.field("aimSpeed", &A::aimSpeed).field("weaponBobScale", &A::weaponBobScale);
    t.field("sideAmount", &A::sideAmount).field("raiseAmount", &A::raiseAmount);
    t.field("maxOffset", &A::maxOffset).field("offsetSpeed", &A::offsetSpeed);
    t.field("throwLower", &A::throwLower);
    t.field("camPosBobAmt", &A::camPosBobAmt).field("camAngleBobAmt", &A::camAngleBobAmt);
    t.field("side", &A::side).field("raise", &A::raise).field("jumpOffset", &A::jumpOffset);
    t.field("aimAmt", &A::aimAmt);
    t.field("vitals", &A::vitals).field("body", &A::body).field("input", &A::input);
    t.field("look", &A::look).field("weapons", &A::weapons).field("carrier", &A::carrier);
}

// References set in the scene are kept; the rest are looked up on this object, among its children
// or, for the look controller and the carrier, anywhere in the engine. The order matters: weapons
// is first sought through vitals, so vitals must be resolved before it.
void AimAndBob::onStart() {
    SceneObject& self = object();
    if (!vitals) vitals = self.component<PlayerVitals>();
    if (!body) body = self.component<PlayerBodyController>();
    if (!input) input = self.component<PlayerInputController>();
    if (!look) look = self.componentInChildren<PlayerLookController>(true);
    if (!look) look = engine().findComponent<PlayerLookController>();
    if (!weapons && vitals && vitals->weaponObj) weapons = vitals->weaponObj->component<PlayerWeapons>();
    if (!weapons) weapons = self.componentInChildren<PlayerWeapons>(true);
    if (!carrier) carrier = self.componentInChildren<CameraAnimationCarrier>(true);
    if (!carrier) carrier = engine().findComponent<CameraAnimationCarrier>();
    // Starts from the current pitch, so the first frame doesn't take the whole starting angle for
    // a turn and kick the weapon up or down.
    if (const PlayerLookController* l = look.get()) lastPitch_ = l->pitch;
}

// Missing input, weapon set or current weapon means no aiming, while a missing body merely counts
// as not sprinting.
bool AimAndBob::wantsAim() const {
    const PlayerInputController* in = input.get();
    const PlayerWeapons* set = weapons.get();
    const WeaponBehaviour* weapon = set ? set->CurrentWeaponBehaviour() : nullptr;
    const PlayerBodyController* b = body.get();
    return in && in->aimHold && weapon && weapon->canAim && weapon->isReady() && !(b && b->sprinting);
}

void AimAndBob::onUpdate() {
    const float dt = static_cast<float>(engine().clock().deltaTime());
    // With no time passed, nothing is polled, eased or placed, and the weapon stays where it was.
    if (dt <= 0.0f) return;
    // Polled before wantsAim() reads aimHold, so the decision uses this frame's input.
    if (PlayerInputController* in = input.get()) in->poll();
    const bool zoomed = wantsAim();
    if (PlayerVitals* v = vitals.get()) v->zoomed = zoomed;
    // Moves at a steady rate: with the default aimSpeed of 8, hip to sights takes 1/8 s. The
    // off-hand lowering below shares this speed.
    aimAmt = moveTowards(aimAmt, zoomed ? 1.0f : 0.0f, aimSpeed * dt);
    const PlayerWeapons* set = weapons.get();
    lowered_ = moveTowards(lowered_, set && set->offhandThrowActive ? 1.0f : 0.0f, aimSpeed * dt);
    updateBob(dt, zoomed);
    updateDrift(dt);
    placeWeapon();
}

// Aiming takes precedence over sprinting, and walking amounts serve for everything else, standing
// included. The easing closes a share of the remaining gap per frame: at 60 frames a second with
// the default speed, t is 0.1, so going from walk to sprint camPosBobAmt.x moves from 0.025 to
// 0.027 in the first frame.
void AimAndBob::updateBob(float dt, bool zoomed) {
    const PlayerBodyController* b = body.get();
    const bool sprinting = b && b->sprinting;
    const glm::vec2 pos = zoomed ? zoomPosBob : sprinting ? sprintPosBob : walkPosBob;
    const glm::vec3 angles = zoomed ? zoomAngleBob : sprinting ? sprintAngleBob : walkAngleBob;
    const float t = dt * bobBlendSpeed;
    camPosBobAmt = glm::vec2(lerp(camPosBobAmt.x, pos.x, t), lerp(camPosBobAmt.y, pos.y, t));
    camAngleBobAmt = lerp(camAngleBobAmt, angles, t);
}

void AimAndBob::updateDrift(float dt) {
    const PlayerLookController* l = look.get();
    if (!l) return;
    // Pitch is compared with the last frame's, so lastPitch_ must be updated every time this runs.
    // When the view stops turning, both targets fall to 0 and the weapon eases back to the middle.
    const float pitchStep = l->pitch - lastPitch_;
    lastPitch_ = l->pitch;
    // The weapon lags the view: a turn to the right leaves it to the left.
    const float wantSide = std::clamp(-l->horizontalDelta * sideAmount, -maxOffset, maxOffset);
    // The limit applies to the target, before easing. With the defaults, a 10 degree step asks for
    // 0.03 m, while 20 degrees would ask for 0.06 and is held to 0.04.
    const float wantRaise = std::clamp(-pitchStep * raiseAmount, -maxOffset, maxOffset);
    side = lerp(side, wantSide, dt * offsetSpeed);
    raise = lerp(raise, wantRaise, dt * offsetSpeed);
}

// Builds the position from scratch each frame, so offsets don't pile up, and any other change to
// the weapon's local position is overwritten.
void AimAndBob::placeWeapon() const {
    const PlayerWeapons* set = weapons.get();
    WeaponBehaviour* weapon = set ? set->CurrentWeaponBehaviour() : nullptr;
    if (!weapon) return;
    glm::vec3 at = lerp(hipPosition, aimPosition, aimAmt);
    at += glm::vec3(side, raise + jumpOffset - lowered_ * throwLower, 0.0f);
    if (const CameraAnimationCarrier* c = carrier.get()) {
        // The share shrinks as the aim rises: with the default scale it is 0.6 at the hip, 0.3
        // halfway and 0 in the sights.
        const float share = weaponBobScale * (1.0f - aimAmt); // steady in the sights
        at += glm::vec3(c->camPosAnim.x * camPosBobAmt.x, c->camPosAnim.y * camPosBobAmt.y, 0.0f) * share;
    }
    weapon->node().setLocalPosition(at);
}

} // namespace qf
