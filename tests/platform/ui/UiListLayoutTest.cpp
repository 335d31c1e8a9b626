// Rows of a list: stacked from the top in child order at their own heights, inactive rows skipped.
#include "platform/ui/UiListLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace qf {
namespace {

class UiListLayoutTest : public test::EngineTest {};

TEST_F(UiListLayoutTest, RowsStackDownFromTheTopAndInactiveOnesTakeNoRoom) {
    install();
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& list = engine.createObject("List", &canvas);
    auto& area = list.addComponent<UiRect>();
    // Anchored to opposite corners with no size added, the list fills the whole canvas.
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.sizeDelta = {0.0f, 0.0f};
    auto& layout = list.addComponent<UiListLayout>();
    layout.spacing = 5.0f;
    layout.padding = 10.0f;
    // The heights differ, so a row placed by a wrong height would show up in the positions.
    const float heights[] = {40.0f, 30.0f, 50.0f};
    for (int i = 0; i < 3; ++i)
        engine.createObject("Row", &list).addComponent<UiRect>().sizeDelta = {100, heights[i]};
    // Takes out the middle row, which has an active row on each side.
    list.children()[1]->setActive(false);
    // The rows are measured only after a frame has run with these settings.
    frames(1);
    CanvasRect listRect = area.worldRect();
    CanvasRect first = list.children()[0]->component<UiRect>()->worldRect();
    CanvasRect third = list.children()[2]->component<UiRect>()->worldRect();
    // Y grows upwards, so the top of a row is its max.y.
    EXPECT_NEAR(first.max.y, listRect.max.y - 10.0f, 1e-3f);
    EXPECT_NEAR(first.max.y - first.min.y, 40.0f, 1e-3f);
    // The third row starts 10 + 40 + 5 = 55 below the list's top; counting the inactive row would
    // make it 90.
    EXPECT_NEAR(third.max.y, first.min.y - 5.0f, 1e-3f) << "the inactive row takes no room";
    // The rows asked for a width of 100 but span the list's width less the padding on both sides.
    EXPECT_NEAR(third.min.x, listRect.min.x + 10.0f, 1e-3f);
    EXPECT_NEAR(third.max.x, listRect.max.x - 10.0f, 1e-3f);
}

} // namespace
} // namespace qf
