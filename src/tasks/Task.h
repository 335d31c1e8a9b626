#pragma once
// Task: a scene object through which the player advances the level's task chain: a place to
// reach, a thing to touch, an item to pick up, or an item to carry and throw (docs/tasks.md).
// The object also carries a collider (trigger or solid), and may carry a rigid body (to break
// glass when thrown) and an audio source (played on completion).
//
//   picupItem false                          touch task: completes when the player touches it
//   picupItem true, showItemOnPlayerHand false  pickup task: offered on the pickup button
//   picupItem true, showItemOnPlayerHand true   carried item: taken into the hand, can be thrown
//
// A completion waits for every task of `dependsOnTask`; while one is open the HUD's
// need-to-complete message names the first of them. A task object whose task is already done
// hides itself and its `disableObjectsOnCompletion` when the level loads.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class Rigidbody;
class pickupItem;

class Task : public Component {
public:
    int taskNumber = 0; ///< index into the task manager's taskInfo; -1: belongs to no task
    std::vector<Ref<SceneObject>> disableObjectsOnCompletion;
    std::vector<int> dependsOnTask; ///< task numbers that must be done first
    bool picupItem = false;
    bool showItemOnPlayerHand = false;
    bool showMessageOnTrigger = true; ///< whether a blocked completion shows the message
    Ref<Rigidbody> rigidbody;         ///< the object's own body; found when the component is created
    bool showEffectOnDiabling = false;
    Ref<SceneObject> effectOnDiable;
    float disableAffterTime = 1.0f; ///< seconds of game time from completion to DiableWithEffect

    static void describe(TypeInfo<Task>& t);

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionBegin(const Contact& contact) override;
    void onCollisionEnd(const Contact& contact) override;

    /// Completes the task unless a task it depends on is still open.
    void Pickitem();
    /// Runs `disableAffterTime` after a completion. No effect is defined for a completed task
    /// yet: it only looks whether one is set.
    void DiableWithEffect();

private:
    static pickupItem* pickupButton();
    bool handHoldsAnything() const;
    void offer();
    bool dependencyOpen();
    void damageGlass(SceneObject& glass);
};

} // namespace qf
