/*
 * Builds small object trees under a test canvas and checks how groups combine on the way up from
 * an object. Alpha is multiplied across the enabled groups until one ignores its parents. Raycasts
 * and interaction are asked for separately, so one can be refused while the other stays allowed.
 */
#include "UiTestWorld.h"

#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(CanvasGroupAlpha, MultipliesUpTheTreeUntilAGroupIgnoresItsParents) {
    UiWorld w;
    SceneObject& outer = w.engine.createObject("Outer", &w.canvas);
    SceneObject& middle = w.engine.createObject("Middle", &outer);
    SceneObject& inner = w.engine.createObject("Inner", &middle);
    SceneObject& leaf = w.engine.createObject("Leaf", &inner);
    auto& a = outer.addComponent<CanvasGroup>();
    auto& b = middle.addComponent<CanvasGroup>();
    auto& c = inner.addComponent<CanvasGroup>();
    a.alpha = 0.5f;
    b.alpha = 0.5f;
    c.alpha = 0.8f;
    // All three groups count: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(c.effectiveAlpha(), 0.2f);
    // The leaf has no group of its own and takes the product of those above it.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(leaf), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(w.canvas), 1.0f);

    b.ignoreParentGroups = true;
    a.alpha = 0.25f; // cut off
    // The cut-off group still counts itself: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(c.effectiveAlpha(), 0.4f);
    b.setEnabled(false); // a disabled group neither counts nor cuts off the ones above
    // With the middle group disabled, the outer one counts again: 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(c.effectiveAlpha(), 0.2f);
    a.alpha = 2.0f; // clamped to 1
    EXPECT_FLOAT_EQ(c.effectiveAlpha(), 0.8f);
}

TEST(CanvasGroupRaycasts, AGroupThatDoesNotBlockLetsItsSubtreeThrough) {
    UiWorld w;
    SceneObject& panel = w.engine.createObject("Panel", &w.canvas);
    SceneObject& inner = w.engine.createObject("Inner", &panel);
    auto& group = panel.addComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::allowsRaycasts(inner));
    group.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::allowsRaycasts(inner));
    EXPECT_TRUE(CanvasGroup::allowsInteraction(inner));
    // The inner group blocks raycasts itself and stops the walk before the panel's refusal is
    // reached.
    inner.addComponent<CanvasGroup>().ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::allowsRaycasts(inner));
}

} // namespace
} // namespace qf::test
