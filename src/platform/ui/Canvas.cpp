/*
 * Converts between screen pixels and canvas pixels with one uniform scale.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/TypeInfo.h"

#include <algorithm>

namespace qf {

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("scaleMode", &Canvas::scaleMode);
    t.field("screenSize", &Canvas::screenSize);
}

float Canvas::scaleFactor() const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
    // A 2560x1080 screen over 1280x720 gives min(2, 1.5) = 1.5.
    return std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
}

glm::vec2 Canvas::size() const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return referenceSize;
    return screenSize / scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 screenPixel) const {
    glm::vec2 p = screenPixel / scaleFactor();
    // Flips y: on a 1920x1080 screen over 1280x720, pixel (960, 270) becomes (640, 540).
    return {p.x, size().y - p.y};
}

} // namespace qf
