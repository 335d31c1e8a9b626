#pragma once
// ThirdPersonModel: the player's own body as others see it, on the player object (optional). The
// model object is shown while the view is in third person (the look controller's thirdPerson
// flag) and hidden in first person, so the first-person camera never looks out through the head.
// The camera notes `switchTime` when its return into the head completes; the model hides from
// that moment, one frame before the first-person view takes over.
//
// A model with an Animator (a HumanoidFigure with the humanoid controller, docs/animation.md) is
// driven by the player's body: "AnimState" 0 standing, 1 walking, 2 sprinting, "Crouched" while
// crouched or prone, and the Animator's speed matched to the stance's move speed so the feet keep
// pace with the ground (within 0.7..1.7 of the clip's own pace).
//
//   Player: ThirdPersonModel { model Player/Body }
//   Player/Body: Animator { controller animation/humanoid.json }, HumanoidFigure

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class Animator;
class PlayerBodyController;
class PlayerLookController;

class ThirdPersonModel : public Component {
public:
    Ref<SceneObject> model;         ///< shown in third person; none: nothing is shown or hidden
    Ref<PlayerLookController> look; ///< found at start (below this object, else the scene's)
    float switchTime = -1000.0f;    ///< game time the camera last came back into the head
    /// m/s at which the model's clips step as fast as the ground goes by, at Animator speed 1.
    float walkClipSpeed = 1.4f;
    float runClipSpeed = 4.5f;
    float crouchClipSpeed = 0.9f;

    static void describe(TypeInfo<ThirdPersonModel>& t);

    void onStart() override;
    void onLateUpdate() override;

private:
    void show(bool visible);
    void drive(Animator& animator, const PlayerBodyController& body) const;

    bool wasThirdPerson_ = false;
    float thirdPersonSince_ = 0.0f;
};

} // namespace qf
