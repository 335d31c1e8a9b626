#include "platform/ui/Canvas.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("scaleMode", &Canvas::scaleMode);
    t.field("screenSize", &Canvas::screenSize);
}

float Canvas::scaleFactor() const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    bool width = scaleMode == CanvasScaleMode::MatchWidth;
    float reference = width ? referenceSize.x : referenceSize.y;
    float screen = width ? screenSize.x : screenSize.y;
    return reference > 0.0f ? screen / reference : 1.0f;
}

glm::vec2 Canvas::size() const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return referenceSize;
    return screenSize / scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 screenPixel) const {
    glm::vec2 p = screenPixel / scaleFactor();
    return {p.x, size().y - p.y};
}

} // namespace qf
