#pragma once
// ThirdPersonModel: the player's own body as others see it, on the player object (optional). The
// model object is shown while the view is in third person (the look controller's thirdPerson
// flag) and hidden in first person, so the first-person camera never looks out through the head.
// The camera notes `switchTime` when its return into the head completes; the model hides from
// that moment, one frame before the first-person view takes over.
//
//   Player: ThirdPersonModel { model Player/Body }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class PlayerLookController;

class ThirdPersonModel : public Component {
public:
    Ref<SceneObject> model;         ///< shown in third person; none: nothing is shown or hidden
    Ref<PlayerLookController> look; ///< found at start (below this object, else the scene's)
    float switchTime = -1000.0f;    ///< game time the camera last came back into the head

    static void describe(TypeInfo<ThirdPersonModel>& t);

    void onStart() override;
    void onLateUpdate() override;

private:
    void show(bool visible);

    bool wasThirdPerson_ = false;
    float thirdPersonSince_ = 0.0f;
};

} // namespace qf
