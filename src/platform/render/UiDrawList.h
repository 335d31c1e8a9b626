#pragma once
// UiDrawList: what the renderer draws of the UI this frame, in drawing order, worked out without a
// GPU. Each live Canvas gives one layer, drawn in scene order; inside it every active object with
// a UiRect is visited depth first (a parent before its children, so later siblings cover earlier
// ones: the order the event system's hit test uses). A live UiImage gives an image item tinted by
// the UiButton on its object (normal, pressed or disabled colour); a live UiText gives a text
// item. Colours carry the alpha of the canvas groups above (CanvasGroup::alphaAt); items left
// fully transparent are dropped.
//
//   UiDrawList ui;
//   ui.build(engine);
//   for (const UiLayer& layer : ui.layers()) for (const UiDrawItem& item : layer.items) ...

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/ui/CanvasRect.h"
#include "platform/ui/UiImage.h"

#include <vector>

namespace qf {

class Canvas;
class Engine;
class SceneObject;
class UiText;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    CanvasRect rect; ///< canvas pixels
    Colour colour{}; ///< tint and group alpha applied
    // Images.
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Texts.
    const UiText* text = nullptr;
};

struct UiLayer {
    const Canvas* canvas = nullptr;
    float scale = 1.0f; ///< screen pixels per canvas pixel
    std::vector<UiDrawItem> items;
};

class UiDrawList {
public:
    void build(Engine& engine);
    const std::vector<UiLayer>& layers() const { return layers_; }

    /// The image colour times its button's tint for the button's current state.
    static Colour imageColour(const UiImage& image);

    /// How an element's node scale and turn show on the flat canvas, about its pivot: a scale
    /// multiplies its size, a turn about the up axis narrows it by the angle's cosine (seen edge on
    /// at 90 degrees), a tilt about the right axis flattens it the same way. Children follow.
    struct Transform2d {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        CanvasRect apply(const CanvasRect& r) const {
            return {r.min * scale + offset, r.max * scale + offset};
        }
        Transform2d then(const Transform2d& inner) const {
            return {scale * inner.scale, scale * inner.offset + offset};
        }
    };
    static Transform2d elementTransform(const SceneObject& object, const CanvasRect& rect);

private:
    void visit(const SceneObject& object, UiLayer& layer, const Transform2d& outer);
    void addItems(const SceneObject& object, UiLayer& layer, const Transform2d& transform);

    std::vector<UiLayer> layers_;
};

/// Component-wise product of two colours (a tint applied to a colour).
Colour modulate(const Colour& a, const Colour& b);

} // namespace qf
