#pragma once
// UiListLayout: stacks the active children of its object from the top down, each at its own
// height, like the rows of a list. It places them in late update, so rows added during the frame
// (a task list being built) are in place before anything draws.
//
//   a container with UiListLayout {spacing: 8, padding: 10}: child 0 at the top, child 1 below it

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class UiListLayout : public Component {
public:
    float spacing = 0.0f; ///< canvas pixels between two rows
    float padding = 0.0f; ///< canvas pixels above the first row and at both sides

    static void describe(TypeInfo<UiListLayout>& t);

    void onEnable() override { arrange(); }
    void onLateUpdate() override { arrange(); }
    /// Places every active child that has a UiRect: stretched across the width, stacked down.
    void arrange();
};

} // namespace qf
