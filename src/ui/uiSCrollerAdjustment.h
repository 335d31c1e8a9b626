#pragma once
// uiSCrollerAdjustment: scales the UI's drag threshold with the screen's pixel density, so that a
// scroll list reacts alike on every screen: referencePixelDrag at referenceDPI, proportionally
// more on denser screens, rounded to the nearest whole pixel (ties to the even one).

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class UiEventSystem;

class uiSCrollerAdjustment : public Component {
public:
    Ref<UiEventSystem> eventSystem;
    int referenceDPI = 100;
    float referencePixelDrag = 8.0f;
    bool runOnAwake = true;

    static void describe(TypeInfo<uiSCrollerAdjustment>& t);
    void onCreate() override;
    void UpdatePixelDrag(float screenDpi);

    /// The threshold for a density; none when the reference density is not positive.
    static int pixelDragFor(float referencePixelDrag, int referenceDPI, float screenDpi);
};

} // namespace qf
