/*
 * Flattens the UI tree into lists of items. build starts afresh on each call and walks the live
 * canvases; visit goes down the tree, folding each element's scale and turn into the transform it
 * passes to the children, and addItems turns an object's live images and texts into items at the
 * transformed rect. Images are not cut here: their fill settings are only passed on.
 */
#include "platform/render/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

#include <cmath>

namespace qf {

Colour modulate(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Colour UiDrawList::imageColour(const UiImage& image) {
    const auto* button = image.object().component<UiButton>();
    return button && button->enabled() ? modulate(image.colour, button->tint()) : image.colour;
}

void UiDrawList::build(Engine& engine) {
    layers_.clear();
    for (Canvas* canvas : engine.findComponents<Canvas>()) {
        if (!canvas->isLive()) continue;
        UiLayer layer{canvas, canvas->scaleFactor(), {}};
        visit(canvas->object(), layer, Transform2d{});
        layers_.push_back(std::move(layer));
    }
}

UiDrawList::Transform2d UiDrawList::elementTransform(const SceneObject& object, const CanvasRect& rect) {
    const Node& node = object.node();
    const glm::quat& turn = node.localRotation();
    const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    // How long each turned axis still looks on the flat canvas. A 60 degree turn about the up axis
    // leaves right with x 0.5 and y 0, so the width halves; a turn within the canvas plane keeps
    // both lengths at 1 and has no effect here.
    const glm::vec2 factor{std::sqrt(right.x * right.x + right.y * right.y) * node.localScale().x,
                           std::sqrt(up.x * up.x + up.y * up.y) * node.localScale().y};
    if (factor == glm::vec2(1.0f)) return {};
    // Callers must pass an object that has a UiRect.
    const UiRect& element = *object.component<UiRect>();
    const glm::vec2 pivot = rect.min + element.pivot * rect.size();
    // Keeps the pivot still: at 50 with factor 0.5 the offset is 25, and 50 * 0.5 + 25 is 50
    // again.
    return {factor, pivot - pivot * factor};
}

void UiDrawList::visit(const SceneObject& object, UiLayer& layer, const Transform2d& outer) {
    if (!object.activeInHierarchy()) return;
    // A canvas nested inside another draws as its own layer.
    if (&object != &layer.canvas->object() && object.component<Canvas>()) return;
    Transform2d transform = outer;
    if (const auto* element = object.component<UiRect>()) {
        // The element's own transform works first, in unscaled canvas pixels, then those of its
        // ancestors.
        transform = outer.then(elementTransform(object, element->worldRect()));
        addItems(object, layer, transform);
    }
    for (const auto& child : object.children()) visit(*child, layer, transform);
}

void UiDrawList::addItems(const SceneObject& object, UiLayer& layer, const Transform2d& transform) {
    const float alpha = CanvasGroup::alphaAt(object);
    // Skips only this object's items; visit still goes on to the children.
    if (alpha <= 0.0f) return;
    const CanvasRect rect = transform.apply(object.component<UiRect>()->worldRect());
    for (const auto& c : object.components()) {
        if (!c->isLive()) continue;
        UiDrawItem item;
        item.rect = rect;
        if (const auto* image = dynamic_cast<const UiImage*>(c.get())) {
            item.colour = imageColour(*image);
            item.sprite = image->sprite;
            item.fillMethod = image->fillMethod;
            item.fillOrigin = image->fillOrigin;
            item.fillAmount = image->fillAmount;
            item.fillClockwise = image->fillClockwise;
        } else if (const auto* text = dynamic_cast<const UiText*>(c.get())) {
            if (text->text.empty()) continue;
            item.kind = UiDrawItem::Kind::Text;
            item.colour = text->colour;
            // Borrowed, so the item is good only while the component lives.
            item.text = text;
        } else {
            continue;
        }
        item.colour.a *= alpha;
        if (item.colour.a > 0.0f) layer.items.push_back(std::move(item));
    }
}

} // namespace qf
