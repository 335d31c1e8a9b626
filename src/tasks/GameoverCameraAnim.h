#pragma once
// GameoverCameraAnim: flies its object from `startPoint` to `endPoint` while looking at
// `lookAtObject`, each time the component becomes enabled (the neighbour camera switched on at a
// catch). The step per frame is distance / 40 × Speed, so the flight's length in frames falls as
// the distance grows.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class GameoverCameraAnim : public Component {
public:
    Ref<SceneObject> startPoint;
    Ref<SceneObject> endPoint;
    float Speed = 1.0f;
    Ref<Node> lookAtObject;

    static void describe(TypeInfo<GameoverCameraAnim>& t);

    void onEnable() override;
    Routine MoveCamera();
};

} // namespace qf
