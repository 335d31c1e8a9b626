/*
 * Takes an offered object either to task completion or into the player's hand. SetItemToPic stores
 * the offer, btnPickupItem acts on it, and carry attaches a carried item to the anchor, appends it
 * to the class-wide list and makes it the held one. shuffleItem works on the same list and held
 * reference, so a change of selection has two halves: showOnly for what is visible and _itemToHold
 * for what counts as held.
 */
#include "tasks/pickupItem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tasks/Task.h"
#include "tasks/UIController.h"

#include <algorithm>

namespace qf {

namespace {

constexpr int carriedLayer = 22;

// Takes a pointer to member, so one helper can switch whichever HUD object the caller names.
// Without a HUD, or with that reference unset, it does nothing.
void showHudObject(Ref<SceneObject> UIController::*which, bool shown) {
    if (UIController* hud = UIController::instence.get().get())
        if (SceneObject* o = (hud->*which).get()) o->setActive(shown);
}

} // namespace

void pickupItem::describe(TypeInfo<pickupItem>& t) {
    t.field("playerCenterPoint", &pickupItem::playerCenterPoint);
    t.field("_showAfterPick", &pickupItem::_showAfterPick);
    t.classField("_itemToPic", pickupItem::_itemToPic);
    t.classField("_itemToHold", pickupItem::_itemToHold);
    t.classField("inHandItems", pickupItem::inHandItems);
    t.handler("SetItemToPic", &pickupItem::SetItemToPic);
    t.handler("btnPickupItem", &pickupItem::btnPickupItem);
    t.handler("SetPickedItem", &pickupItem::pickLastCarried);
    t.handler("GetPickedItem", &pickupItem::heldItem);
    t.handler("SetPickedItem", &pickupItem::holdItem);
}

void pickupItem::onCreate() {
    // The list is class-wide and would otherwise carry entries over from an earlier pickupItem.
    // The offered and held references are not reset here.
    inHandItems = std::vector<Ref<SceneObject>>{};
}

void pickupItem::SetItemToPic(Ref<SceneObject> item, bool showAfterPicking) {
    _showAfterPick = showAfterPicking;
    _itemToPic = item;
}

void pickupItem::btnPickupItem() {
    SceneObject* item = _itemToPic.get().get();
    // The flag belongs to this instance while the offered item is class-wide, so the offer and the
    // button press must reach the same pickupItem.
    if (!_showAfterPick) {
        if (item)
            if (auto* task = item->component<Task>()) task->Pickitem();
        showHudObject(&UIController::pickupButtun, false);
        return;
    }
    // An offered item that is gone since (its scene unloaded) cannot be carried.
    if (item) carry(*item);
    showHudObject(&UIController::pickupButtun, false);
}

void pickupItem::carry(SceneObject& item) {
    item.setLayer(carriedLayer);
    if (auto* collider = item.component<Collider>()) collider->setEnabled(false);
    if (auto* body = item.component<Rigidbody>()) body->setKinematic(true);
    // Without an anchor the item stays where it is but still joins the list and becomes the held
    // one.
    if (SceneObject* anchor = playerCenterPoint.get()) {
        item.setParent(*anchor, false);
        item.node().setLocalPosition(glm::vec3(0.0f));
        item.node().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    auto& items = inHandItems.get();
    items.push_back(&item);
    showOnly(item);
    // The new item is already counted: the first pickup gives size 1 and leaves the button alone,
    // the second gives 2 and shows it.
    if (items.size() > 1) showHudObject(&UIController::ShuffleButton, true);
    _itemToHold = Ref<SceneObject>(&item);
    if (auto* sound = item.component<AudioSource>()) sound->Play();
    showHudObject(&UIController::dropButtun, true);
}

bool pickupItem::SetPickedItem() {
    auto& items = inHandItems.get();
    if (items.empty()) {
        _itemToHold = Ref<SceneObject>();
        return false;
    }
    _itemToHold = items.back();
    if (SceneObject* held = items.back().get()) showOnly(*held);
    return true;
}

Ref<SceneObject> pickupItem::GetPickedItem() {
    return _itemToHold.get();
}

// Changes the reference only: the item is neither shown nor added to the carried list.
void pickupItem::SetPickedItem(Ref<SceneObject> item) {
    _itemToHold = item;
}

void pickupItem::showOnly(SceneObject& item) {
    // Every other carried item is hidden, whichever was shown before: a shuffle in the moment
    // after a throw shows one, and the re-selection then shows another. A thrown item is no
    // longer carried and flies on, shown.
    for (const Ref<SceneObject>& carried : inHandItems.get())
        if (SceneObject* other = carried.get(); other && other != &item) other->setActive(false);
    item.setActive(true);
}

bool pickupItem::isCarried(const SceneObject* item) {
    const auto& items = inHandItems.get();
    // Null is ruled out first, because a list entry whose object is gone also resolves to null and
    // would compare equal.
    return item && std::any_of(items.begin(), items.end(), [&](const auto& r) { return r.get() == item; });
}

} // namespace qf
