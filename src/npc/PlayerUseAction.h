#pragma once
// PlayerUseAction: the player's use action (the "Use" button; F on desktop), beside the player
// vitals. Pressed while aiming at a friendly NPC that takes commands (faction 1, followOnUse)
// within `reach`, it commands that NPC (follow or stay); pressed while aiming at the level's own
// surfaces (layer 0) within `orderReach`, it sends the followers there.
//
//   Player: PlayerVitals, PlayerInputController, PlayerUseAction { reach 3, orderReach 30 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace qf {

class AI;
class PlayerInputController;

class PlayerUseAction : public Component {
public:
    float reach = 3.0f;       ///< m from the eye to an NPC that can be commanded
    float orderReach = 30.0f; ///< m from the eye to a spot followers are sent to

    static void describe(TypeInfo<PlayerUseAction>& t);
    void onStart() override;
    void onUpdate() override;
    /// What one press does, aimed from `eye` along `forward`.
    void Use(glm::vec3 eye, glm::vec3 forward);

private:
    static AI* commandable(const RaycastHit& hit);
    Ref<PlayerInputController> input_; ///< beside it on the player, found once
    std::vector<RaycastHit> hits_;
};

} // namespace qf
