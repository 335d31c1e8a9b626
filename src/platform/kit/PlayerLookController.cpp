/*
 * Accumulates look input into yaw and pitch, adds decaying recoil on top and writes the sum as
 * rotations. onStart takes the starting angles from the scene; each unpaused update then polls the
 * input, decays the recoil and calls apply(). Recoil is kept apart from yaw and pitch, so the view
 * settles back to where the player aimed.
 */
#include "platform/kit/PlayerLookController.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

const glm::vec3 kLookUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

/// An angle in [-180, 180).
float wrapAngle(float degrees) {
    // Shifting by 180 before the wrap and back after it puts the seam behind: 190 becomes 370,
    // wraps to 10 and gives -170, and 180 itself gives -180.
    return repeat(degrees + 180.0f, 360.0f) - 180.0f;
}

// Exponential, so the recovery does not depend on the frame rate: at rate 8, 0.1 s leaves about
// 45% whether taken in one step or ten. A negative rate counts as 0 and leaves the value as it is.
// Remainders under 1e-4 snap to 0, which the exponential alone would only approach.
float decay(float value, float rate, float dt) {
    const float left = value * std::exp(-std::max(0.0f, rate) * dt);
    return std::abs(left) < 1e-4f ? 0.0f : left;
}

} // namespace

void PlayerLookController::describe(TypeInfo<PlayerLookController>& t) {
    using L = PlayerLookController;
    t.field("sensitivity", &L::sensitivity)
        .field("lookScale", &L::lookScale)
        .field("invertY", &L::invertY)
        .field("minimumY", &L::minimumY)
        .field("maximumY", &L::maximumY);
    t.field("recoilRecoverySpeed", &L::recoilRecoverySpeed);
    t.field("playerObj", &L::playerObj).field("input", &L::input);
    t.field("yaw", &L::yaw).field("pitch", &L::pitch);
    t.field("recoilX", &L::recoilX).field("recoilY", &L::recoilY);
    t.field("horizontalDelta", &L::horizontalDelta);
    t.field("xQuat", &L::xQuat).field("yQuat", &L::yQuat).field("originalRotation", &L::originalRotation);
    t.field("playerMovedTime", &L::playerMovedTime);
    t.field("thirdPerson", &L::thirdPerson).field("idleOrbit", &L::idleOrbit);
    t.handler("addRecoil", &L::addRecoil);
}

void PlayerLookController::addRecoil(float vertical, float horizontal) {
    recoilY += vertical;
    recoilX += horizontal;
}

void PlayerLookController::onStart() {
    if (!playerObj) {
        auto* body = object().componentInParent<PlayerBodyController>();
        if (!body) body = engine().findComponent<PlayerBodyController>();
        if (body) playerObj = &body->object();
    }
    if (!input && playerObj) input = playerObj->component<PlayerInputController>();
    // Start from where the scene points the player and the pivot.
    if (SceneObject* player = playerObj.get()) yaw = wrapAngle(player->node().eulerAngles().y);
    // Pitch is positive upwards but a positive x turn looks down, hence the minus: an x angle of
    // 350 wraps to -10 and becomes pitch 10.
    pitch = std::clamp(-wrapAngle(node().eulerAngles().x), minimumY, maximumY);
}

void PlayerLookController::onUpdate() {
    Clock& clock = engine().clock();
    const float dt = static_cast<float>(clock.deltaTime());
    if (clock.timeScale() <= 0.0 || dt <= 0.0f) return;
    horizontalDelta = 0.0f;
    if (PlayerInputController* in = input.get()) {
        in->poll();
        // Not multiplied by dt, since the look input is already this frame's amount.
        horizontalDelta = in->lookX * sensitivity * lookScale;
        yaw = wrapAngle(yaw + horizontalDelta);
        pitch = std::clamp(pitch + (invertY ? -in->lookY : in->lookY) * sensitivity * lookScale, minimumY,
                           maximumY);
    }
    recoilX = decay(recoilX, recoilRecoverySpeed, dt);
    recoilY = decay(recoilY, recoilRecoverySpeed, dt);
    apply();
}

void PlayerLookController::apply() {
    // Clamped again because recoil comes on top: pitch 84 with recoil 2 shows 85, while pitch
    // itself stays 84.
    const float viewPitch = std::clamp(pitch + recoilY, minimumY, maximumY);
    yQuat = angleAxis(yaw + recoilX, kLookUp);
    xQuat = angleAxis(-viewPitch, kRight); // a positive turn about +x looks down
    if (!(thirdPerson && idleOrbit)) {
        if (SceneObject* player = playerObj.get()) {
            const glm::quat turned = originalRotation * yQuat;
            // Unchanged poses are not written, so a still player's body is not teleported.
            if (angleBetween(player->node().rotation(), turned) > 1e-3f) player->node().setRotation(turned);
        }
    }
    // Yaw stands left of pitch so the tilt is about the already turned right axis; the other order
    // would roll the view.
    if (!thirdPerson) node().setRotation(originalRotation * yQuat * xQuat);
}

} // namespace qf
