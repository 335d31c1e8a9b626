#pragma once
// SimpleScale: each time its object is shown, pulses the scale of its UI element between the
// scale it has at that moment and finalSize, each half-pulse in `time` seconds, without end.
// Real time.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>

namespace qf {

class UiRect;

class SimpleScale : public Component {
public:
    Ref<UiRect> Panel;
    glm::vec3 finalSize{0.0f};
    float time = 0.0f;
    Ease easeType = Ease::Linear;

    static void describe(TypeInfo<SimpleScale>& t);
    void onEnable() override;
};

} // namespace qf
