#include "tasks/Dropitem.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiImage.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr double chargeStep = 0.2;    ///< seconds of game time per charge step
constexpr double reselectDelay = 0.5; ///< seconds of game time from a throw to showing the next item

void showHudObject(Ref<SceneObject> UIController::*which, bool shown) {
    if (UIController* hud = UIController::instence.get().get())
        if (SceneObject* o = (hud->*which).get()) o->setActive(shown);
}

} // namespace

void Dropitem::describe(TypeInfo<Dropitem>& t) {
    t.field("force", &Dropitem::force);
    t.field("powerDisPlayer", &Dropitem::powerDisPlayer);
    t.field("increment", &Dropitem::increment);
    t.field("minimumForce", &Dropitem::minimumForce);
    t.field("MaxForce", &Dropitem::MaxForce);
    t.handler("AddForce", &Dropitem::startAddForce);
    t.handler("DelayToActiveOtherItemAfterThrough", &Dropitem::DelayToActiveOtherItemAfterThrough);
}

void Dropitem::setFill(float fill) {
    if (UiImage* bar = powerDisPlayer.get()) bar->fillAmount = fill;
}

void Dropitem::startAddForce() {
    startRoutine("AddForce", AddForce());
}

void Dropitem::onPointerDown(const PointerEvent&) {
    engine().log().debug("Pointer is pressed");
    force = minimumForce;
    setFill(0.0f);
    startAddForce();
}

Routine Dropitem::AddForce() {
    for (;;) {
        co_await waitSeconds(chargeStep);
        // The bar shows the force before this step's increment: it lags one step behind.
        setFill(force / MaxForce);
        force += increment;
        if (force >= MaxForce) co_return;
    }
}

void Dropitem::onPointerUp(const PointerEvent&) {
    stopRoutines("AddForce");
    setFill(0.0f);
    SceneObject* held = pickupItem::_itemToHold.get().get();
    if (!held) {
        showHudObject(&UIController::dropButtun, false);
        return;
    }
    throwItem(*held);
}

void Dropitem::throwItem(SceneObject& item) {
    item.layer = 0;
    if (auto* collider = item.component<Collider>()) collider->setEnabled(true);
    if (auto* body = item.component<Rigidbody>()) {
        body->setKinematic(false);
        if (SceneObject* camera = engine().mainCamera())
            body->addImpulse(glm::normalize(camera->node().forward()) * force);
    }
    item.node().setParent(nullptr, true);
    auto& items = pickupItem::inHandItems.get();
    std::erase_if(items, [&](const Ref<SceneObject>& r) { return r.get() == &item; });
    if (items.size() <= 1) showHudObject(&UIController::ShuffleButton, false);
    showHudObject(&UIController::dropButtun, false);
    // The held item keeps naming the thrown one until then.
    invoke("DelayToActiveOtherItemAfterThrough", reselectDelay);
}

void Dropitem::DelayToActiveOtherItemAfterThrough() {
    showHudObject(&UIController::dropButtun, pickupItem::SetPickedItem());
}

} // namespace qf
