/*
 * Offsets the holder's local position by an eased response to the view's turn plus a sine for
 * breathing. Each unpaused frame starts from base_, not from the current position, so offsets do
 * not pile up; onStart must therefore capture base_ first.
 */
#include "platform/kit/WeaponSway.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace qf {

void WeaponSway::describe(TypeInfo<WeaponSway>& t) {
    using W = WeaponSway;
    t.field("swayAmount", &W::swayAmount).field("maxSway", &W::maxSway).field("swaySpeed", &W::swaySpeed);
    t.field("idleSway", &W::idleSway).field("idleSpeed", &W::idleSpeed).field("look", &W::look);
    t.field("localSide", &W::localSide).field("localRaise", &W::localRaise);
}

void WeaponSway::onStart() {
    base_ = node().localPosition();
    if (!look) look = object().componentInParent<PlayerLookController>();
    if (!look) look = engine().findComponent<PlayerLookController>();
    // Seeding the pitch keeps the first update from reading the whole starting pitch as one sudden
    // turn.
    if (const PlayerLookController* l = look.get()) lastPitch_ = l->pitch;
}

void WeaponSway::onUpdate() {
    Clock& clock = engine().clock();
    const float dt = static_cast<float>(clock.deltaTime());
    if (dt <= 0.0f) return;
    float wantSide = 0.0f;
    float wantRaise = 0.0f;
    if (const PlayerLookController* l = look.get()) {
        wantSide = std::clamp(-l->horizontalDelta * swayAmount, -maxSway, maxSway);
        // At swayAmount 0.002 a pitch change of 5 wants -0.01; a change of 20 would want -0.04 and
        // is held at -0.03.
        wantRaise = std::clamp(-(l->pitch - lastPitch_) * swayAmount, -maxSway, maxSway);
        lastPitch_ = l->pitch;
    }
    // lerp clamps its factor, so a long frame reaches the wanted offset without passing it.
    localSide = lerp(localSide, wantSide, dt * swaySpeed);
    localRaise = lerp(localRaise, wantRaise, dt * swaySpeed);
    const float breath = idleSway * std::sin(static_cast<float>(clock.time()) * idleSpeed);
    node().setLocalPosition(base_ + glm::vec3(localSide, localRaise + breath, 0.0f));
}

} // namespace qf
