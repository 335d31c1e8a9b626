/*
 * Builds small UI scenes in code, turns them into a UiDrawList and compares the layers that come
 * out: which items, in which order, with what rectangle, colour and scale. A test sets up objects
 * through UiWorld, adds images and texts with the two helpers below, then calls build() on the
 * world's engine. The list is a snapshot, so after a change to the scene the tests build again
 * before they read it.
 */
#include "platform/render/UiDrawList.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestWorld.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The prefix comes from the item's kind but the name from whether its text pointer is set, so an
// item whose two halves disagree shows up as a wrong name, such as "text:" before a sprite path.
std::vector<std::string> namesOf(const UiLayer& layer) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : layer.items) {
        const std::string kind = item.kind == UiDrawItem::Kind::Text ? "text:" : "image:";
        names.push_back(kind + (item.text ? item.text->text : item.sprite.path));
    }
    return names;
}

// Returns the new component itself, so a caller can go on to tint it or switch it off.
UiImage& image(SceneObject& o, const std::string& sprite) {
    auto& i = o.addComponent<UiImage>();
    i.sprite.path = sprite;
    return i;
}

UiText& text(SceneObject& o, const std::string& words) {
    auto& t = o.addComponent<UiText>();
    t.text = words;
    return t;
}

// Four things keep an element out: an inactive object, an empty text, a disabled component and a
// missing rect. The last does not stop the walk, so "below" still appears, between the panel's
// children and "later".
TEST(UiDrawListTest, DrawsDepthFirstInSceneOrderSkippingWhatIsNotShown) {
    UiWorld w;
    SceneObject& panel = w.rectObject("Panel", w.canvas, {640, 360}, {400, 300});
    image(panel, "panel");
    SceneObject& title = w.rectObject("Title", panel, {200, 250}, {300, 40});
    text(title, "Title");
    SceneObject& hiddenChild = w.rectObject("Hidden", panel, {200, 150}, {100, 40});
    image(hiddenChild, "hidden");
    hiddenChild.setActive(false);
    SceneObject& empty = w.rectObject("EmptyText", panel, {200, 150}, {100, 40});
    text(empty, "");
    SceneObject& off = w.rectObject("Off", panel, {200, 150}, {100, 40});
    // The object stays active here and just its image is disabled, a different route to being
    // skipped than the inactive "Hidden" above.
    image(off, "off").setEnabled(false);
    SceneObject& noRect = w.engine.createObject("NoRect", &w.canvas); // not drawn, but its children are
    image(noRect, "norect");
    SceneObject& below = w.rectObject("Below", noRect, {100, 100}, {50, 50});
    image(below, "below");
    SceneObject& later = w.rectObject("Later", w.canvas, {100, 100}, {50, 50});
    image(later, "later");
    // Image and text sit on the same object, and the image, added first, comes first in the list.
    text(later, "later");

    UiDrawList list;
    list.build(w.engine);
    ASSERT_EQ(list.layers().size(), 1u);
    EXPECT_EQ(namesOf(list.layers()[0]), (std::vector<std::string>{"image:panel", "text:Title", "image:below",
                                                                   "image:later", "text:later"}));
    const UiDrawItem& t = list.layers()[0].items[1];
    EXPECT_EQ(t.rect, title.component<UiRect>()->worldRect());
}

// An item's colour is the image's own colour times the button's state colour, with the alpha then
// multiplied by the group's.
TEST(UiDrawListTest, ButtonsTintTheirImageByStateAndGroupsFadeEverythingBelow) {
    UiWorld w;
    SceneObject& group = w.rectObject("Group", w.canvas, {640, 360}, {1280, 720});
    auto& fade = group.addComponent<CanvasGroup>();
    SceneObject& button = w.button("Button", group);
    UiImage& face = image(button, "face");
    // Red at 0.5 tells multiplying from replacing: pressed gives 0.5 * 0.5 = 0.25, where a plain
    // replacement would give 0.5.
    face.colour = {0.5f, 1.0f, 1.0f, 1.0f};
    auto& b = *button.component<UiButton>();
    b.normalColour = {1, 1, 1, 1};
    b.pressedColour = {0.5f, 0.5f, 0.5f, 1};
    b.disabledColour = {1, 1, 1, 0.5f};
    SceneObject& caption = w.rectObject("Caption", button, {0, 0}, {10, 10});
    text(caption, "Go").colour = {1, 0, 0, 1};

    // Builds a fresh list at each call, so it sees the state set just before. With nothing drawn
    // it returns clear black, which fails the comparison instead of indexing an empty list.
    auto faceColour = [&] {
        UiDrawList list;
        list.build(w.engine);
        return list.layers().empty() || list.layers()[0].items.empty() ? Colour{0, 0, 0, 0}
                                                                       : list.layers()[0].items[0].colour;
    };
    EXPECT_EQ(faceColour(), (Colour{0.5f, 1, 1, 1}));
    b.pressed = true;
    EXPECT_EQ(faceColour(), (Colour{0.25f, 0.5f, 0.5f, 1}));
    b.pressed = false;
    b.interactable = false;
    EXPECT_EQ(faceColour(), (Colour{0.5f, 1, 1, 0.5f}));
    b.interactable = true;
    fade.interactable = false; // a blocking group shows its buttons disabled
    EXPECT_EQ(faceColour(), (Colour{0.5f, 1, 1, 0.5f}));
    fade.interactable = true;
    fade.alpha = 0.5f;
    // The same numbers as for the disabled button, reached another way: the button is back to its
    // normal colour and the half alpha comes from the group.
    EXPECT_EQ(faceColour(), (Colour{0.5f, 1, 1, 0.5f}));
    UiDrawList list;
    list.build(w.engine);
    EXPECT_EQ(list.layers()[0].items[1].colour, (Colour{1, 0, 0, 0.5f})); // the caption fades, untinted
    // At alpha 0 the items are left out, not listed as transparent, while the canvas keeps its
    // layer. Building into the same list also shows that old items are replaced.
    fade.alpha = 0.0f;
    list.build(w.engine);
    EXPECT_TRUE(list.layers()[0].items.empty());
}

// A canvas nested in another gets a layer of its own after the outer one, and its items do not
// appear in the outer layer. The inactive canvas adds no layer, not even an empty one.
TEST(UiDrawListTest, EachCanvasIsALayerAtItsOwnScale) {
    UiWorld w;
    w.canvas.component<Canvas>()->screenSize = {2560, 1440};
    image(w.rectObject("A", w.canvas, {10, 10}, {10, 10}), "a");
    SceneObject& inner = w.engine.createObject("Inner", &w.canvas);
    auto& innerCanvas = inner.addComponent<Canvas>();
    // The inner scale is 2560 / 640 = 4, taken from its own sizes and not multiplied by the outer
    // canvas's 2.
    innerCanvas.referenceSize = {640, 360};
    innerCanvas.screenSize = {2560, 1440};
    image(w.rectObject("B", inner, {10, 10}, {10, 10}), "b");
    SceneObject& off = w.engine.createObject("OffCanvas");
    off.addComponent<Canvas>();
    image(w.rectObject("C", off, {10, 10}, {10, 10}), "c");
    off.setActive(false);

    UiDrawList list;
    list.build(w.engine);
    ASSERT_EQ(list.layers().size(), 2u);
    EXPECT_EQ(namesOf(list.layers()[0]), (std::vector<std::string>{"image:a"}));
    EXPECT_FLOAT_EQ(list.layers()[0].scale, 2.0f);
    EXPECT_EQ(namesOf(list.layers()[1]), (std::vector<std::string>{"image:b"}));
    EXPECT_FLOAT_EQ(list.layers()[1].scale, 4.0f);
}

TEST(UiDrawListTest, AScaledOrTurnedElementShrinksAboutItsPivotAndCarriesItsChildren) {
    UiWorld w;
    SceneObject& panel = w.rectObject("Panel", w.canvas, {640, 360}, {400, 200}); // pivot at its centre
    image(panel, "panel");
    image(w.rectObject("Corner", panel, {100, 50}, {20, 20}), "corner"); // the panel's bottom-left quarter
    panel.node().setLocalScale({0.5f, 0.5f, 1.0f});
    UiDrawList list;
    list.build(w.engine);
    // This refers into the list, so it is read before the next build and the later checks fetch
    // the layer again.
    const auto& items = list.layers()[0].items;
    ASSERT_EQ(items.size(), 2u);
    // Half of 400 by 200 is 200 by 100, centred on the pivot at (640, 360).
    EXPECT_EQ(items[0].rect, (CanvasRect{{540, 310}, {740, 410}}));
    // Unscaled, the corner's centre is at (540, 310), which is (-100, -50) from the pivot. Halved
    // that is (-50, -25), so the centre moves to (590, 335) and the 20 by 20 box becomes 10 by 10.
    EXPECT_EQ(items[1].rect, (CanvasRect{{585, 330}, {595, 340}}));

    // The scale goes back to 1 first, or the turn would halve a width that is already halved.
    panel.node().setLocalScale({1, 1, 1});
    panel.node().setLocalEulerAngles({0, 60, 0}); // turned about the up axis: half as wide
    list.build(w.engine);
    // The cosine of 60 degrees is 0.5, so 400 becomes 200 wide, within a tolerance for the
    // rounding of the rotation. The height stays 200, which puts the bottom at 360 - 100 = 260.
    EXPECT_NEAR(list.layers()[0].items[0].rect.min.x, 540.0f, 1e-3f);
    EXPECT_NEAR(list.layers()[0].items[0].rect.max.x, 740.0f, 1e-3f);
    EXPECT_FLOAT_EQ(list.layers()[0].items[0].rect.min.y, 260.0f);
}

} // namespace
} // namespace qf::test
