#include "platform/kit/ThirdPersonModel.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerLookController.h"

namespace qf {

void ThirdPersonModel::describe(TypeInfo<ThirdPersonModel>& t) {
    t.field("model", &ThirdPersonModel::model).field("look", &ThirdPersonModel::look);
    t.field("switchTime", &ThirdPersonModel::switchTime);
}

void ThirdPersonModel::onStart() {
    if (!look) look = object().componentInChildren<PlayerLookController>(true);
    if (!look) look = engine().findComponent<PlayerLookController>();
    show(false);
}

void ThirdPersonModel::onLateUpdate() {
    const PlayerLookController* l = look.get();
    const bool thirdPerson = l && l->thirdPerson;
    if (thirdPerson && !wasThirdPerson_) thirdPersonSince_ = static_cast<float>(engine().clock().time());
    wasThirdPerson_ = thirdPerson;
    show(thirdPerson && switchTime < thirdPersonSince_);
}

void ThirdPersonModel::show(bool visible) {
    SceneObject* m = model.get();
    if (m && m->activeSelf() != visible) m->setActive(visible);
}

} // namespace qf
