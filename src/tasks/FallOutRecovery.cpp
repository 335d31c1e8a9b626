/*
 * Compares heights with `fallOutHeight` every frame and brings back what has dropped below it.
 * onStart records a home pose for task objects that have a Rigidbody, and onUpdate checks the
 * player first, then those items. The list is built once, so an object that gains its task or body
 * later is not covered.
 */
#include "tasks/FallOutRecovery.h"

#include "camera/CameraControl.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Rigidbody.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/pickupItem.h"

namespace qf {

namespace {

// Clears both linear and angular velocity; otherwise a body put back would carry on with the speed
// of its fall.
void stop(SceneObject& object) {
    if (auto* body = object.component<Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->angularVelocity = glm::vec3(0.0f);
    }
}

} // namespace

void FallOutRecovery::describe(TypeInfo<FallOutRecovery>& t) {
    t.field("fallOutHeight", &FallOutRecovery::fallOutHeight);
}

void FallOutRecovery::onStart() {
    homes_.clear();
    for (Task* task : engine().findComponents<Task>(true)) {
        SceneObject& item = task->object();
        if (!item.component<Rigidbody>()) continue;
        homes_.push_back({&item, item.node().position(), item.node().rotation()});
    }
}

void FallOutRecovery::onUpdate() {
    recoverPlayer();
    recoverItems();
}

void FallOutRecovery::recoverPlayer() {
    TaskManager* manager = TaskManager::instance.get().get();
    SceneObject* player = manager ? manager->player.get() : nullptr;
    // The limit itself still counts as inside the level: with -10, a player at -10 is left alone
    // and one at -10.1 is put back.
    if (!player || !player->activeInHierarchy() || player->node().position().y >= fallOutHeight) return;
    manager->placePlayer();
    stop(*player);
    // The camera jumps to him instead of gliding down after him.
    if (SceneObject* rig = manager->playerMainCamera.get(); rig && !rig->children().empty())
        if (auto* camera = rig->children().front()->component<CameraControl>())
            camera->movingTime = static_cast<float>(engine().clock().time());
    engine().log().debug("fall-out: the player fell out of the level and is back at a start point");
}

void FallOutRecovery::recoverItems() {
    for (const ItemHome& home : homes_) {
        SceneObject* item = home.item.get();
        // A carried item is placed by the hand, so it is left alone however low it is; an item
        // that no longer exists is skipped.
        if (!item || pickupItem::isCarried(item) || item->node().position().y >= fallOutHeight) continue;
        item->node().setPositionAndRotation(home.position, home.rotation);
        stop(*item);
        engine().log().debug("fall-out: " + item->name + " fell out of the level and is back where it lay");
    }
}

} // namespace qf
