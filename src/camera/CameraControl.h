#pragma once
// CameraControl: the hub of the player rig, on the main camera. Other parts reach the player
// object (vitals, body and input controllers) and the weapon holder through it. The follow, bob,
// lean and orbit behaviour come with the camera work; today it holds the rig's references.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace qf {

class CameraControl : public Component {
public:
    Ref<SceneObject> playerObj; ///< the player object: vitals, body controller, input controller
    Ref<SceneObject> weaponObj; ///< the weapon holder

    static void describe(TypeInfo<CameraControl>& t);
};

} // namespace qf
