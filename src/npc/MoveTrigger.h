#pragma once
// MoveTrigger: a trigger volume that sends an NPC somewhere when the player walks into it, once:
// the NPC goes to `movePosition` (running with `runToGoal`), may say one of `moveSounds`, and once
// there turns to face the player; the volume then switches itself off. It can switch on and
// re-arm a `nextTrigger`, so that a friendly NPC leads the player on from volume to volume.
//
//   Trigger (BoxCollider isTrigger): MoveTrigger { npcToMove NPC, movePosition Spot1,
//                                                   runToGoal true, nextTrigger Trigger2 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class AI;

class MoveTrigger : public Component {
public:
    Ref<AI> npcToMove;
    Ref<Node> movePosition;
    bool runToGoal = false;
    std::vector<AudioClipRef> moveSounds;
    float soundVolume = 0.7f;
    Ref<SceneObject> nextTrigger; ///< switched on and re-armed when this one fires
    bool fired = false;

    static void describe(TypeInfo<MoveTrigger>& t);
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onUpdate() override;

private:
    void fire();
};

} // namespace qf
