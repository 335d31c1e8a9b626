/*
 * Turns a screen density into a drag threshold in whole pixels and hands it to the event system.
 * The density comes from the app at creation, if runOnAwake is set, or from a caller of the
 * registered UpdatePixelDrag handler. Both ways pass the same checks, and the arithmetic sits in a
 * static function that touches no component state.
 */
#include "ui/uiSCrollerAdjustment.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "platform/ui/UiEventSystem.h"

#include <cmath>
#include <limits>

namespace qf {

void uiSCrollerAdjustment::describe(TypeInfo<uiSCrollerAdjustment>& t) {
    t.field("eventSystem", &uiSCrollerAdjustment::eventSystem);
    t.field("referenceDPI", &uiSCrollerAdjustment::referenceDPI);
    t.field("referencePixelDrag", &uiSCrollerAdjustment::referencePixelDrag);
    t.field("runOnAwake", &uiSCrollerAdjustment::runOnAwake);
    t.handler("UpdatePixelDrag", &uiSCrollerAdjustment::UpdatePixelDrag);
}

void uiSCrollerAdjustment::onCreate() {
    if (runOnAwake) UpdatePixelDrag(engine().app().screenDpi());
}

// With the defaults, 8 pixels at 100 DPI, a 160 DPI screen gives 8 * 1.6 = 12.8, so 13.
int uiSCrollerAdjustment::pixelDragFor(float referencePixelDrag, int referenceDPI, float screenDpi) {
    // std::nearbyint rounds in the default mode: to nearest, ties to even (12.5 -> 12, 13.5 -> 14).
    const double drag = static_cast<double>(referencePixelDrag) *
                        (static_cast<double>(screenDpi) / static_cast<double>(referenceDPI));
    const double rounded = std::nearbyint(drag);
    // A referenceDPI of 0 passed straight to this function ends here as infinity or NaN;
    // converting either to int would be undefined, as would a value above the int range, hence the
    // clamp after it.
    if (!std::isfinite(rounded) || rounded < 0.0) return 0;
    if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void uiSCrollerAdjustment::UpdatePixelDrag(float screenDpi) {
    UiEventSystem* events = eventSystem.get();
    if (!events) {
        engine().log().warning(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system "
            "assigned to the script");
        return;
    }
    // A reference density of 0 would divide by zero; the threshold is left as it is.
    if (referenceDPI <= 0) {
        engine().log().warning("uiSCrollerAdjustment: referenceDPI must be above 0, got " +
                               std::to_string(referenceDPI));
        return;
    }
    events->setPixelDragThreshold(pixelDragFor(referencePixelDrag, referenceDPI, screenDpi));
}

} // namespace qf
