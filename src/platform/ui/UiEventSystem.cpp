/*
 * Forwards the drag threshold to the engine's EventSystem service, so a change made through one
 * component is seen by all of them.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventSystem.h"

namespace qf {

void UiEventSystem::describe(TypeInfo<UiEventSystem>& t) {
    // Exposed as handlers, not fields, because the component has no member holding the value.
    t.handler("pixelDragThreshold", &UiEventSystem::pixelDragThreshold);
    t.handler("setPixelDragThreshold", &UiEventSystem::setPixelDragThreshold);
}

int UiEventSystem::pixelDragThreshold() const {
    return engine().service<EventSystem>().dragThreshold;
}

void UiEventSystem::setPixelDragThreshold(int pixels) {
    engine().service<EventSystem>().dragThreshold = pixels;
}

} // namespace qf
