/*
 * Stacks child rows by rewriting their UiRect anchors, pivot, position and size on each pass. Only
 * a row's height is kept, so repeated passes give the same result.
 */
#include "platform/ui/UiListLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiRect.h"

namespace qf {

void UiListLayout::describe(TypeInfo<UiListLayout>& t) {
    t.field("spacing", &UiListLayout::spacing).field("padding", &UiListLayout::padding);
    t.handler("arrange", &UiListLayout::arrange);
}

// With padding 10, spacing 8 and rows 40 and 30 high, the rows sit at y -10 and -58. Skipped
// children leave no gap.
void UiListLayout::arrange() {
    float top = padding;
    for (const auto& child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = child->component<UiRect>();
        if (!rect) continue;
        float height = rect->sizeDelta.y;
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, -top};
        rect->sizeDelta = {-2.0f * padding, height};
        top += height + spacing;
    }
}

} // namespace qf
