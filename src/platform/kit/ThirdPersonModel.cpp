/*
 * Shows or hides the player's model according to the look controller's view, and drives its
 * Animator from the body's state. Each late update settles visibility first and then animates only
 * a model that is active. The moment third person began is compared with switchTime to tell
 * whether the camera has come back since.
 */
#include "platform/kit/ThirdPersonModel.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerLookController.h"

#include <algorithm>

namespace qf {

void ThirdPersonModel::describe(TypeInfo<ThirdPersonModel>& t) {
    t.field("model", &ThirdPersonModel::model).field("look", &ThirdPersonModel::look);
    t.field("switchTime", &ThirdPersonModel::switchTime);
    t.field("walkClipSpeed", &ThirdPersonModel::walkClipSpeed)
        .field("runClipSpeed", &ThirdPersonModel::runClipSpeed);
    t.field("crouchClipSpeed", &ThirdPersonModel::crouchClipSpeed);
}

void ThirdPersonModel::onStart() {
    if (!look) look = object().componentInChildren<PlayerLookController>(true);
    if (!look) look = engine().findComponent<PlayerLookController>();
    show(false);
}

void ThirdPersonModel::onLateUpdate() {
    const PlayerLookController* l = look.get();
    const bool thirdPerson = l && l->thirdPerson;
    // Noted only on the change into third person, so the time stays put while the view lasts.
    if (thirdPerson && !wasThirdPerson_) thirdPersonSince_ = static_cast<float>(engine().clock().time());
    wasThirdPerson_ = thirdPerson;
    // Entered at 12.0 with switchTime 9.0, the model shows; once switchTime becomes 14.0 it hides,
    // even while thirdPerson is still set.
    show(thirdPerson && switchTime < thirdPersonSince_);
    SceneObject* m = model.get();
    const auto* body = object().component<PlayerBodyController>();
    if (!m || !body || !m->activeInHierarchy()) return;
    if (auto* animator = m->componentInChildren<Animator>()) drive(*animator, *body);
}

void ThirdPersonModel::drive(Animator& animator, const PlayerBodyController& body) const {
    const bool low = body.crouched || body.prone;
    const bool moving = body.moving && body.grounded;
    // Crouched or prone wins over sprinting, so a low body gets the walking state at the low pace.
    const bool sprinting = moving && body.sprinting && !low;
    animator.setInteger("AnimState", !moving ? 0 : sprinting ? 2 : 1);
    animator.setBool("Crouched", low);
    float pace = 1.0f;
    if (moving && sprinting)
        pace = body.sprintSpeed / runClipSpeed;
    else if (moving && low)
        pace = (body.prone ? body.proneSpeed : body.crouchSpeed) / crouchClipSpeed;
    else if (moving)
        pace = body.walkSpeed / walkClipSpeed;
    // A walk speed of 2.1 over a clip speed of 1.4 plays at 1.5; a ratio of 2.5 is held to 1.7.
    animator.speed = std::clamp(pace, 0.7f, 1.7f);
}

void ThirdPersonModel::show(bool visible) {
    // Written only on a change, as this runs every late update.
    SceneObject* m = model.get();
    if (m && m->activeSelf() != visible) m->setActive(visible);
}

} // namespace qf
