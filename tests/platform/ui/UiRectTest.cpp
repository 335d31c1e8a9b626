/*
 * Checks where rects end up on a canvas and how the canvas fits a screen. A rect is worked out
 * from its anchors within the nearest rect above it, or the canvas, then from its pivot, offset
 * and size; y points up. The canvas takes one scale from the screen size, which fixes its own size
 * and turns screen pixels into canvas pixels. World rects are in canvas pixels, so comparing them
 * with a screen means multiplying by that scale.
 */
#include "UiTestWorld.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct RectCase {
    const char* name;
    // The order matters, since the cases fill these by position.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    CanvasRect expected;
};

void expectRect(const CanvasRect& actual, const CanvasRect& expected) {
    EXPECT_FLOAT_EQ(actual.min.x, expected.min.x);
    EXPECT_FLOAT_EQ(actual.min.y, expected.min.y);
    EXPECT_FLOAT_EQ(actual.max.x, expected.max.x);
    EXPECT_FLOAT_EQ(actual.max.y, expected.max.y);
}

void set(UiRect& r, const RectCase& c) {
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
}

TEST(UiRectLayout, AnchorsPivotAndOffsetsOnTheCanvas) {
    // With fixed anchors the size is sizeDelta itself: 200 x 80 around (640, 360) gives x from 540
    // to 740. With stretched anchors sizeDelta is added to the anchored span: 1280 - 20 = 1260,
    // which leaves 10 on each side. The pivot is the point of the rect that the offset places, so
    // a pivot of {0, 0} at (650, 370) makes that the lower-left corner.
    const RectCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 80},
         {{540, 320}, {740, 400}}},
        {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{10, 20}, {1270, 700}}},
        {"top-right corner, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {{1170, 660}, {1270, 710}}},
        {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {{0, 5}, {1280, 65}}},
        {"pivot off centre moves the rect",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {100, 100},
         {{650, 370}, {750, 470}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        SceneObject& o = w.engine.createObject("Rect", &w.canvas);
        auto& rect = o.addComponent<UiRect>();
        set(rect, c);
        expectRect(rect.worldRect(), c.expected);
    }
}

TEST(UiRectLayout, ChildLaysOutInsideItsParentRect) {
    UiWorld w;
    // A 400 x 200 panel at the centre, an object without a rect between it and the child.
    SceneObject& panel = w.engine.createObject("Panel", &w.canvas);
    auto& panelRect = panel.addComponent<UiRect>();
    panelRect.sizeDelta = {400, 200};
    SceneObject& group = w.engine.createObject("Group", &panel);
    SceneObject& child = w.engine.createObject("Close", &group);
    auto& rect = child.addComponent<UiRect>();
    // Both anchors sit on the panel's top-right corner (840, 460), and the pivot puts the child's
    // own corner there, so it spans 40 left and down from it.
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.pivot = {1, 1};
    rect.sizeDelta = {40, 40};
    expectRect(panelRect.worldRect(), {{440, 260}, {840, 460}});
    // The group in between has no rect and is passed over; the child is placed within the panel.
    expectRect(rect.worldRect(), {{800, 420}, {840, 460}});
    EXPECT_TRUE(rect.contains({820, 440}));
    EXPECT_TRUE(rect.contains({840, 460})); // edges are inside
    EXPECT_FALSE(rect.contains({799, 440}));
}

TEST(UiRectLayout, CanvasObjectIsTheWholeCanvasAndReferenceSizeCounts) {
    UiWorld w;
    // Differs from the 1280 x 720 of the other tests, so a fixed size could not pass.
    w.canvas.component<Canvas>()->referenceSize = {800, 600};
    auto& own = w.canvas.addComponent<UiRect>();
    own.sizeDelta = {10, 10}; // ignored: the canvas drives its own rect
    SceneObject& full = w.engine.createObject("Full", &w.canvas);
    auto& rect = full.addComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    expectRect(own.worldRect(), {{0, 0}, {800, 600}});
    expectRect(rect.worldRect(), {{0, 0}, {800, 600}});
}

TEST(CanvasScale, TheReferenceAreaFitsEveryScreenShape) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float scale;
        glm::vec2 size;
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1024 x 768 these are 0.8 and
    // about 1.07, so 0.8 is used and the canvas grows to 768 / 0.8 = 960 high. A screen of zero
    // size gives scale 1 and the reference size.
    const Case cases[] = {
        {"headless", {0, 0}, 1.0f, {1280, 720}},
        {"16:9", {1280, 720}, 1.0f, {1280, 720}},
        {"4:3", {1024, 768}, 0.8f, {1280, 960}},
        {"21:9", {2560, 1080}, 1.5f, {1706.6667f, 720}},
        {"wide phone", {2340, 1080}, 1.5f, {1560, 720}},
        {"portrait phone", {450, 700}, 450.0f / 1280.0f, {1280, 700 * 1280.0f / 450.0f}},
    };
    // Both modes are held to the same expected numbers, so the choice of mode must not change the
    // result for these screens.
    for (CanvasScaleMode mode : {CanvasScaleMode::MatchHeight, CanvasScaleMode::MatchWidth}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == CanvasScaleMode::MatchWidth ? ", match width" : ""));
            UiWorld w;
            auto& canvas = *w.canvas.component<Canvas>();
            canvas.scaleMode = mode;
            canvas.screenSize = c.screen;
            EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
            EXPECT_FLOAT_EQ(canvas.size().x, c.size.x);
            EXPECT_FLOAT_EQ(canvas.size().y, c.size.y);
            // The level's widest popup, centred: whole on the screen, in the screen's middle.
            SceneObject& popup = w.engine.createObject("Popup", &w.canvas);
            auto& rect = popup.addComponent<UiRect>();
            rect.sizeDelta = {760, 440};
            const CanvasRect placed = rect.worldRect();
            // Without a screen there is nothing to compare with, so the reference size stands in
            // for it.
            const glm::vec2 screen = c.screen.x > 0 ? c.screen : canvas.referenceSize;
            // Back from canvas to screen pixels, where the limits are checked with a small
            // allowance for rounding.
            const glm::vec2 low = placed.min * canvas.scaleFactor(), high = placed.max * canvas.scaleFactor();
            EXPECT_GE(low.x, -0.01f);
            EXPECT_GE(low.y, -0.01f);
            EXPECT_LE(high.x, screen.x + 0.01f);
            EXPECT_LE(high.y, screen.y + 0.01f);
            EXPECT_NEAR((low.x + high.x) / 2, screen.x / 2, 0.01f);
        }
    }
}

TEST(CanvasScale, ScreenPixelsBecomeCanvasPixelsWithYUp) {
    UiWorld w;
    auto& canvas = *w.canvas.component<Canvas>();
    // Twice 1280 x 720 in both directions, so the scale is 2.
    canvas.screenSize = {2560, 1440};
    glm::vec2 topLeft = canvas.screenToCanvas({0, 0});
    // Screen y counts down from the top: 1400 / 2 = 700 from the top edge, which is 720 - 700 = 20
    // above the bottom, and x is 2000 / 2 = 1000.
    glm::vec2 nearBottomRight = canvas.screenToCanvas({2000, 1400});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 720);
    EXPECT_FLOAT_EQ(nearBottomRight.x, 1000);
    EXPECT_FLOAT_EQ(nearBottomRight.y, 20);
}

} // namespace
} // namespace qf::test
