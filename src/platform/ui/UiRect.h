#pragma once
// UiRect: a rectangle anchored inside its parent's rect. The anchors (0..1 of the parent) give a
// reference box: one point when anchorMin equals anchorMax, a stretching box otherwise. The
// rect's size is the box's size plus sizeDelta; its pivot (0..1 of the rect itself) sits at the
// point of the box the pivot names, offset by anchoredPosition.
//
//   anchors (0.5, 0.5), pivot (0.5, 0.5), sizeDelta (200, 80): a 200 x 80 button at the centre
//   anchors (0, 0)-(1, 1), sizeDelta (-20, -20): the parent inset by 10 on every side
//
// The parent rect is that of the nearest object above with a UiRect, or the canvas where a Canvas
// comes first; an object carrying a Canvas is the whole canvas. A rect with no canvas above lays
// out on a canvas of the default reference size. The node's own transform plays no part.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/ui/CanvasRect.h"

#include <glm/vec2.hpp>

namespace qf {

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};    ///< canvas pixels from the anchor point to the pivot
    glm::vec2 sizeDelta{100.0f, 100.0f}; ///< canvas pixels added to the anchor box's size

    static void describe(TypeInfo<UiRect>& t);

    /// This rect in canvas pixels, through the chain of parent rects.
    CanvasRect worldRect() const;
    /// Places this rect inside `parent` (exposed for layout code that already has the parent).
    CanvasRect placeIn(const CanvasRect& parent) const;
    bool contains(glm::vec2 canvasPoint) const { return worldRect().contains(canvasPoint); }

private:
    CanvasRect parentRect() const;
};

} // namespace qf
