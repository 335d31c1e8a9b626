/*
 * Turns anchors, pivot, offset and size into canvas pixels. worldRect asks parentRect for the
 * enclosing rect, which calls worldRect on the nearest ancestor, so the recursion climbs until a
 * canvas, a container or the top ends it.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"

namespace qf {

void UiRect::describe(TypeInfo<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin);
    t.field("anchorMax", &UiRect::anchorMax);
    t.field("pivot", &UiRect::pivot);
    t.field("anchoredPosition", &UiRect::anchoredPosition);
    t.field("sizeDelta", &UiRect::sizeDelta);
}

CanvasRect UiRect::worldRect() const {
    if (const auto* canvas = object().component<Canvas>()) return canvas->rect();
    return placeIn(parentRect());
}

// In an 800 x 600 parent at the origin, centred anchors and pivot with sizeDelta (200, 80) put the
// pivot at (400, 300) and the rect at (300, 260) to (500, 340).
CanvasRect UiRect::placeIn(const CanvasRect& parent) const {
    glm::vec2 boxMin = parent.min + anchorMin * parent.size();
    glm::vec2 boxMax = parent.min + anchorMax * parent.size();
    glm::vec2 size = boxMax - boxMin + sizeDelta;
    glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

CanvasRect UiRect::parentRect() const {
    for (const SceneObject* o = object().parent(); o && !o->isContainer(); o = o->parent()) {
        if (const auto* canvas = o->component<Canvas>()) return canvas->rect();
        if (const auto* rect = o->component<UiRect>()) return rect->worldRect();
    }
    return {{0.0f, 0.0f}, Canvas::defaultReferenceSize};
}

} // namespace qf
