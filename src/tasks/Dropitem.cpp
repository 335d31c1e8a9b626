/*
 * Turns a press and a release of the button into a charged throw. The press resets `force` and
 * starts the AddForce routine; the release stops it, and throwItem spends what has built up on the
 * item in pickupItem::_itemToHold. The item is first moved to a reachable spot, then made solid
 * and dynamic, and last taken off the hand. Two delayed calls finish the job: one shows the next
 * item, the other ends the collision exemptions kept in `passing_`.
 */
#include "tasks/Dropitem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiImage.h"
#include "tasks/HandReach.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr double chargeStep = 0.2;    ///< seconds of game time per charge step
constexpr double reselectDelay = 0.5; ///< seconds of game time from a throw to showing the next item
constexpr double passThrough = 0.3;   ///< s a thrown item and the thrower's body ignore each other

// Takes a pointer to the HUD member, so one helper serves different buttons; without a HUD, or
// with the member unset, nothing happens.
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
    t.field("throwSound", &Dropitem::throwSound);
    t.handler("AddForce", &Dropitem::startAddForce);
    t.handler("DelayToActiveOtherItemAfterThrough", &Dropitem::DelayToActiveOtherItemAfterThrough);
    t.handler("RestoreThrowerContact", &Dropitem::RestoreThrowerContact);
}

void Dropitem::setFill(float fill) {
    if (UiImage* bar = powerDisPlayer.get()) bar->fillAmount = fill;
}

void Dropitem::startAddForce() {
    // The name must match the one onPointerUp passes to stopRoutines, or charging would go on
    // after the release.
    startRoutine("AddForce", AddForce());
}

void Dropitem::onPointerDown(const PointerEvent&) {
    engine().log().debug("Pointer is pressed");
    force = minimumForce;
    setFill(0.0f);
    startAddForce();
}

// With the defaults (5, 1, 10) the bar is set to 0.5, 0.6 and so on up to 0.9, and the routine
// ends after five steps with `force` at 10. The limit is tested after the addition, so an
// increment of 2 goes 7, 9, 11 and ends above MaxForce.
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
    // Has to come while the item still hangs on the hand, because the anchor is found through its
    // parent, and before the collider is switched on.
    releaseFromHand(item);
    item.setLayer(0);
    if (auto* collider = item.component<Collider>()) collider->setEnabled(true);
    if (auto* body = item.component<Rigidbody>()) {
        body->setKinematic(false);
        if (SceneObject* camera = engine().mainCamera())
            body->addImpulse(glm::normalize(camera->node().forward()) * force);
    }
    item.node().setParent(nullptr, true);
    if (auto* sound = item.component<AudioSource>()) sound->PlayOneShot(throwSound);
    auto& items = pickupItem::inHandItems.get();
    std::erase_if(items, [&](const Ref<SceneObject>& r) { return r.get() == &item; });
    // With one item or none left there is nothing to shuffle between.
    if (items.size() <= 1) showHudObject(&UIController::ShuffleButton, false);
    showHudObject(&UIController::dropButtun, false);
    // The held item keeps naming the thrown one until then.
    invoke(&Dropitem::DelayToActiveOtherItemAfterThrough, reselectDelay);
}

void Dropitem::releaseFromHand(SceneObject& item) {
    // Its collider comes on here: never inside a wall the player stands against, nor beyond it.
    Node* anchor = item.node().parent();
    // An item that is not carried, or has no parent, is thrown from where it is.
    if (!anchor || !pickupItem::isCarried(&item)) return;
    const HandReach reach = reachHand(item, *anchor);
    item.node().setPosition(reach.position);
    // `insideHolder` is true only when a holder was found, so `reach.holder` can be dereferenced
    // below.
    if (!reach.insideHolder) return;
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    const double until = engine().clock().time() + passThrough;
    for (const auto& component : item.components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->isTrigger()) continue;
        physics.ignoreCollision(*collider, *reach.holder, true);
        // Each entry has its own end time, since a second throw can add entries before the first
        // ones run out.
        passing_.push_back({collider, reach.holder, until});
    }
    invoke(&Dropitem::RestoreThrowerContact, passThrough);
}

void Dropitem::RestoreThrowerContact() {
    const double now = engine().clock().time();
    std::erase_if(passing_, [&](const Passing& p) {
        // The small margin absorbs rounding when the call arrives right at `until`. Entries from a
        // later throw stay listed: at time 10.3 one ending at 10.3 is removed and one ending at
        // 10.5 is kept.
        if (p.until > now + 1e-6) return false;
        // Either collider may be gone by now; the entry is dropped all the same.
        if (Collider* item = p.item.get())
            if (Collider* thrower = p.thrower.get())
                engine().service<PhysicsWorld>().ignoreCollision(*item, *thrower, false);
        return true;
    });
}

void Dropitem::DelayToActiveOtherItemAfterThrough() {
    // SetPickedItem runs even without a HUD, as the argument is evaluated before the helper looks
    // for one.
    showHudObject(&UIController::dropButtun, pickupItem::SetPickedItem());
}

} // namespace qf
