#pragma once
// SimpleRotate: each time its object is shown, swings it about the world up axis through its own
// pivot, 0 to 90 degrees and back, each way in `time` seconds, without end. Real time.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/tween/Ease.h"

namespace qf {

class SimpleRotate : public Component {
public:
    Ref<SceneObject> Panel;
    float time = 2.0f;
    Ease easeType = Ease::OutElastic;

    static constexpr float swingDegrees = 90.0f;

    static void describe(TypeInfo<SimpleRotate>& t);
    void onEnable() override;
};

} // namespace qf
