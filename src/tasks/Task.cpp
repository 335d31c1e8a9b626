/*
 * Turns the player's contact with an object into progress on the task chain. Trigger and collision
 * callbacks either go straight to Pickitem or, for items, hand the object to the HUD's pickup
 * button. Pickitem asks dependencyOpen first and only then hides things, plays the sound and
 * reports to the task manager. The stored flags under TaskManager::taskKey decide both whether a
 * dependency is met and whether the object hides itself when created. HUD and manager are looked
 * up at each use and may be absent, so the callers check for null.
 */
#include "tasks/Task.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/BreakableObject.h"
#include "platform/math/FloatText.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiText.h"
#include "tasks/TaskManager.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"

namespace qf {

namespace {

constexpr float glassDamagePerSpeed = 3.0f; ///< damage per metre per second of the thrown body

UIController* hud() {
    return UIController::instence.get().get();
}

void showPickupButton(bool shown) {
    if (UIController* h = hud())
        if (SceneObject* button = h->pickupButtun.get()) button->setActive(shown);
}

} // namespace

void Task::describe(TypeInfo<Task>& t) {
    t.field("taskNumber", &Task::taskNumber);
    t.field("disableObjectsOnCompletion", &Task::disableObjectsOnCompletion);
    t.field("dependsOnTask", &Task::dependsOnTask);
    t.field("picupItem", &Task::picupItem);
    t.field("showItemOnPlayerHand", &Task::showItemOnPlayerHand);
    t.field("showMessageOnTrigger", &Task::showMessageOnTrigger);
    t.field("rigidbody", &Task::rigidbody);
    t.field("showEffectOnDiabling", &Task::showEffectOnDiabling);
    t.field("effectOnDiable", &Task::effectOnDiable);
    t.field("disableAffterTime", &Task::disableAffterTime);
    t.handler("Pickitem", &Task::Pickitem);
    t.handler("DiableWithEffect", &Task::DiableWithEffect);
}

void Task::onCreate() {
    rigidbody = object().component<Rigidbody>();
    // The -1 test comes first, so an object that belongs to no task never reads a flag and stays
    // visible.
    if (taskNumber == -1 || engine().prefs().getInt(TaskManager::taskKey(taskNumber), 0) != 1) return;
    // Done in an earlier run: its effects stay without being replayed.
    for (const auto& listed : disableObjectsOnCompletion)
        if (SceneObject* o = listed.get()) o->setActive(false);
    object().setActive(false);
}

pickupItem* Task::pickupButton() {
    UIController* h = hud();
    SceneObject* button = h ? h->pickupButtun.get() : nullptr;
    return button ? button->component<pickupItem>() : nullptr;
}

// Counts the children of the picker's anchor, whether active or not. With no HUD, button, picker
// or anchor the answer is false, so a missing link does not block an offer.
bool Task::handHoldsAnything() const {
    pickupItem* picker = pickupButton();
    SceneObject* anchor = picker ? picker->playerCenterPoint.get() : nullptr;
    return anchor && !anchor->children().empty();
}

// The item is handed over before the button is shown, because PickupPrompt writes its text as soon
// as it is enabled.
void Task::offer() {
    if (pickupItem* picker = pickupButton()) picker->SetItemToPic(&object(), showItemOnPlayerHand);
    showPickupButton(true);
}

void Task::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (!picupItem) {
        Pickitem();
        return;
    }
    // One carried item at a time comes in through a trigger; hidden carried items count.
    if (showItemOnPlayerHand && handHoldsAnything()) return;
    offer();
}

void Task::onCollisionBegin(const Contact& contact) {
    SceneObject* hit = contact.object;
    if (!hit) return;
    // The second test covers an object that hangs below the player's root, as a carried one does:
    // whatever it bumps into then counts as the player's touch. The hand is not checked on this
    // path.
    if (hit->compareTag("Player") || node().root().object().compareTag("Player")) {
        if (picupItem) {
            offer();
        } else {
            Pickitem();
        }
        return;
    }
    // Reached only when neither side is the player. The rigidbody test is what lets damageGlass
    // use the reference unchecked.
    if (hit->compareTag("Glass") && rigidbody) damageGlass(*hit);
}

void Task::damageGlass(SceneObject& glass) {
    const float speed = rigidbody->speed();
    engine().log().debug(floatText(speed));
    // Damage grows linearly with speed: a body at 4 metres per second deals 4 * 3 = 12.
    if (auto* pane = glass.component<BreakableObject>()) pane->ApplyDamage(speed * glassDamagePerSpeed);
}

void Task::onTriggerExit(Collider&) {
    showPickupButton(false);
}

void Task::onCollisionEnd(const Contact&) {
    showPickupButton(false);
}

// Returns true at the first unfinished task in list order and, as a side effect, may show the
// message naming it. With dependsOnTask {0, 2}, flag 0 stored and flag 2 not, the message names
// task 2.
bool Task::dependencyOpen() {
    for (int needed : dependsOnTask) {
        if (engine().prefs().getInt(TaskManager::taskKey(needed), 0) != 0) continue;
        if (!showMessageOnTrigger) return true;
        TaskManager* manager = TaskManager::instance.get().get();
        UIController* h = hud();
        SceneObject* message = h ? h->taskNeedToComplete.get() : nullptr;
        // A number outside the chain cannot be named: the completion stays blocked in silence.
        if (!manager || !message || needed < 0 || needed >= static_cast<int>(manager->taskInfo.size()))
            return true;
        if (!message->children().empty())
            if (auto* text = message->children().front()->component<UiText>())
                text->text = manager->taskInfo[static_cast<std::size_t>(needed)].taskDefination;
        // Off and on again, so that a message already showing starts over.
        message->setActive(false);
        message->setActive(true);
        return true;
    }
    return false;
}

// The dependency check has to come before any change, since a blocked completion must leave the
// object in place for a later try.
void Task::Pickitem() {
    if (dependencyOpen()) return;
    object().setActive(false);
    for (const auto& listed : disableObjectsOnCompletion)
        if (SceneObject* o = listed.get()) o->setActive(false);
    invoke(&Task::DiableWithEffect, disableAffterTime);
    if (auto* sound = object().component<AudioSource>()) sound->Play();
    // For taskNumber -1 the manager's range check drops the report, so such an object hides
    // without recording anything.
    if (TaskManager* manager = TaskManager::instance.get().get()) manager->TaskComplete(taskNumber);
}

void Task::DiableWithEffect() {
    const bool effectWanted = showEffectOnDiabling && effectOnDiable;
    (void)effectWanted; // no effect for a completed task is chosen yet: nothing is shown
}

} // namespace qf
