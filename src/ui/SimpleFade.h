#pragma once
// SimpleFade: each time its object is shown, fades the object's UI element from alphaSizeFrom to
// alphaSizeTo over `time` seconds, once. The fade runs in real time, so a popup shown while the
// game is paused fades in too. The opacity is the object's CanvasGroup alpha (the whole popup),
// or else its image's and text's alpha.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/tween/Ease.h"

namespace qf {

class UiRect;

class SimpleFade : public Component {
public:
    Ref<UiRect> Panel;
    float alphaSizeFrom = 0.0f;
    float alphaSizeTo = 1.0f;
    float time = 2.0f;
    Ease easeType = Ease::Linear;

    static void describe(TypeInfo<SimpleFade>& t);
    void onEnable() override;
};

} // namespace qf
