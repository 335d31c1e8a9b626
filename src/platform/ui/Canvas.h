#pragma once
// Canvas: the top of a UI tree. Its objects lay out in reference pixels; the canvas scales them to
// the screen by the smaller of the two ratios screen / reference, so the whole reference area
// always shows and the canvas grows along the screen's longer side: a 21:9 window gets a wider
// canvas, a 4:3 one or a portrait phone a taller one, and a centred popup is never cut.
//
// `scaleMode` is read from scene files (they name the side their layout was drawn against), but
// both modes fit this way: matching one side alone cut popups off on screens of another shape.
//
// The front end sets screenSize each frame; while it is zero (headless runs) the canvas is exactly
// its reference size. Canvas space: origin bottom-left, y up (CanvasRect.h).

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"
#include "platform/ui/CanvasRect.h"

#include <glm/vec2.hpp>

namespace qf {

enum class CanvasScaleMode { MatchWidth, MatchHeight };

template <>
struct EnumTraits<CanvasScaleMode> {
    static constexpr std::array<EnumEntry<CanvasScaleMode>, 2> entries{
        {{"MatchWidth", CanvasScaleMode::MatchWidth}, {"MatchHeight", CanvasScaleMode::MatchHeight}}};
};

class Canvas : public Component {
public:
    static constexpr glm::vec2 defaultReferenceSize{1280.0f, 720.0f};

    glm::vec2 referenceSize = defaultReferenceSize; ///< canvas pixels
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchHeight;
    glm::vec2 screenSize{0.0f}; ///< screen pixels; zero: not shown on a screen

    static void describe(TypeInfo<Canvas>& t);

    /// Screen pixels per canvas pixel (1 without a screen).
    float scaleFactor() const;
    /// The canvas's size in canvas pixels on the current screen.
    glm::vec2 size() const;
    CanvasRect rect() const { return {{0.0f, 0.0f}, size()}; }
    /// A screen pixel position (origin top-left, y down) in canvas space.
    glm::vec2 screenToCanvas(glm::vec2 screenPixel) const;
};

} // namespace qf
