#pragma once
// PointerEvent: what Component::onPointerDown and onPointerUp receive. Positions are canvas
// reference pixels (see CanvasRect.h). A press made by a scenario or by code has the pointer id
// PointerEvent::scriptedPointer and the centre of the object's rect as its position.
//
//   void DropButton::onPointerUp(const PointerEvent& e) { if (!e.dragging) throwItem(); }

#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace qf {

class SceneObject;

struct PointerEvent {
    static constexpr int scriptedPointer = -1;

    int pointerId = scriptedPointer;
    glm::vec2 position{0.0f};      ///< where the pointer is now
    glm::vec2 pressPosition{0.0f}; ///< where it went down
    Ref<SceneObject> pressed;      ///< the object it went down on; none when it hit nothing
    float travel = 0.0f;           ///< farthest distance from pressPosition so far, in canvas pixels
    bool dragging = false;         ///< travel has exceeded the event system's drag threshold
};

} // namespace qf
