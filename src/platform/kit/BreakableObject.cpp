/*
 * Counts damage down and swaps an intact object for its broken parts, once. ApplyDamage() leads to
 * Break() when health runs out, and Break() can also be called directly, by name too. The broken
 * flag guards both, so later calls do nothing.
 */
#include "platform/kit/BreakableObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace qf {

void BreakableObject::describe(TypeInfo<BreakableObject>& t) {
    t.field("health", &BreakableObject::health).field("brokenParts", &BreakableObject::brokenParts);
    t.field("intactLook", &BreakableObject::intactLook).field("broken", &BreakableObject::broken);
    t.handler("ApplyDamage", &BreakableObject::ApplyDamage);
    t.handler("Break", &BreakableObject::Break);
}

void BreakableObject::ApplyDamage(float amount) {
    if (broken) return;
    // Negative amounts count as 0 and cannot heal. With health 10, hits of 4 and 6 leave 0, which
    // breaks it.
    health -= std::max(0.0f, amount);
    if (!(health > 0.0f)) Break();
}

void BreakableObject::Break() {
    if (broken) return;
    // Set before anything else changes, so a call that comes back here during the steps below
    // returns at once.
    broken = true;
    for (const auto& c : object().components()) {
        // Triggers stay enabled; solid colliders are switched off so the intact shape no longer
        // blocks anything.
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->isTrigger())
            collider->setEnabled(false);
    }
    for (const auto& part : brokenParts)
        if (SceneObject* shown = part.get()) shown->setActive(true);
    if (SceneObject* look = intactLook.get()) look->setActive(false);
    if (auto* sound = object().component<AudioSource>()) sound->Play();
    engine().log().debug("breakable: " + object().name + " broke");
}

} // namespace qf
