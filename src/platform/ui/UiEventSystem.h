#pragma once
// UiEventSystem: the scene's stand-in for the engine's EventSystem service, so that a component can
// name the event system in a field (a scroll list's drag-threshold helper does). It keeps no state
// of its own: the threshold it reads and writes is the service's.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class UiEventSystem : public Component {
public:
    static void describe(TypeInfo<UiEventSystem>& t);

    int pixelDragThreshold() const;
    void setPixelDragThreshold(int pixels);
};

} // namespace qf
