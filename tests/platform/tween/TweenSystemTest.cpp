/*
 * Runs tweens on real scene objects by stepping engine frames and reading positions, rotations,
 * scales and opacities back. Each tween is started through the service and adjusted by chained
 * setters before the first frame runs. The tests cover start values, looping, pausing, the
 * lifetime of ids and allocation per frame.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

class TweenTest : public EngineTest {
protected:
    TweenTest() {
        install();
        box = &engine.createObject("Box");
    }
    TweenSystem& tweens() { return engine.service<TweenSystem>(); }
    // The Y angle from eulerAngles comes from an arcsine and stays within -90 to 90 degrees, so
    // the swings tested here must not go past 90.
    float yaw() const { return glm::degrees(glm::eulerAngles(box->node().rotation()).y); }

    SceneObject* box = nullptr;
};

TEST_F(TweenTest, AMoveWaitsItsDelayThenEasesFromTheValueItFindsAndEnds) {
    box->node().setLocalPosition({1, 0, 0});
    // The delay comes on top of the duration, so this tween ends after 1.5 s.
    TweenId id = tweens().move(*box, {3, 0, 0}, 1.0).setDelay(0.5).setEase(Ease::InQuad).id();
    seconds(0.25);
    EXPECT_FLOAT_EQ(box->node().localPosition().x, 1.0f);
    box->node().setLocalPosition({2, 0, 0}); // the start is taken when the delay ends
    seconds(0.75);
    EXPECT_NEAR(box->node().localPosition().x, 2.25f, 0.02f); // 2 + 1 * 0.5^2
    seconds(0.5);
    EXPECT_FLOAT_EQ(box->node().localPosition().x, 3.0f);
    EXPECT_FALSE(tweens().isRunning(id));
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, ARotationSwingsAboutTheAxisThroughItsPivotBackAndForth) {
    box->node().setPosition({2, 0, 0});
    tweens().rotateAround(*box, {0, 1, 0}, 90.0f, 1.0).setLoopPingPong().setPivot({0, 0, 0});
    seconds(1.0);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);
    EXPECT_NEAR(box->node().position().x, 0.0f, 1e-4f);
    // A quarter turn about +Y through the origin carries (2, 0, 0) to (0, 0, -2).
    EXPECT_NEAR(box->node().position().z, -2.0f, 1e-4f);
    seconds(0.5);
    EXPECT_NEAR(yaw(), 45.0f, 1.0f);
    seconds(0.5);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    EXPECT_NEAR(box->node().position().x, 2.0f, 1e-4f);
    seconds(1.0);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f); // and again, without end
    EXPECT_EQ(tweens().runningCount(), 1u);
}

// The count is of single legs, not round trips: two legs of 0.5 s go from 1 to 2 and back to 1.
TEST_F(TweenTest, ACountedPingPongEndsAtItsStart) {
    tweens().scale(*box, {2, 2, 2}, 0.5).setLoopPingPong(2);
    seconds(0.5);
    EXPECT_FLOAT_EQ(box->node().localScale().x, 2.0f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(box->node().localScale().x, 1.0f);
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, OpacityTakesTheCanvasGroupOrElseTheImage) {
    SceneObject& panel = engine.createObject("Panel");
    auto& group = panel.addComponent<CanvasGroup>();
    auto& image = box->addComponent<UiImage>();
    // setFrom replaces the value the group has, so the fade starts at 0. The image below has no
    // such call and fades from its current opacity.
    tweens().alpha(panel, 1.0f, 1.0).setFrom(0.0f);
    tweens().alpha(*box, 0.0f, 1.0);
    seconds(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(image.colour.a, 0.5f, 0.02f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileThePauseHoldsScaledOnes) {
    SceneObject& other = engine.createObject("Other");
    tweens().move(*box, {1, 0, 0}, 1.0).setUnscaledTime();
    tweens().move(other, {1, 0, 0}, 1.0);
    // The scale is set after both tweens have started, so a pause also holds tweens that are
    // already running.
    engine.clock().setTimeScale(0.0);
    seconds(1.0);
    EXPECT_FLOAT_EQ(box->node().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(other.node().localPosition().x, 0.0f);
}

TEST_F(TweenTest, ATweenStopsWithItsObjectAndItsRecordIsReused) {
    TweenId first = tweens().move(*box, {1, 0, 0}, 1.0).id();
    engine.destroy(*box);
    frames(2);
    EXPECT_FALSE(tweens().isRunning(first));
    EXPECT_EQ(tweens().runningCount(), 0u);
    SceneObject& next = engine.createObject("Next");
    TweenId second = tweens().move(next, {1, 0, 0}, 1.0).id();
    // The slot is the same, so the ids must differ in something else for the next checks to hold.
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_FALSE(tweens().isRunning(first)); // the old id does not name the new tween
    // Cancelling with the old id must do nothing, or a caller that kept it would stop another
    // object's tween.
    tweens().cancel(first);
    EXPECT_TRUE(tweens().isRunning(second));
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = engine.createObject("T" + std::to_string(i));
        tweens().scale(o, {2, 2, 2}, 0.3).setLoopPingPong().setEase(Ease::OutElastic);
        tweens().rotateAround(o, {0, 1, 0}, 90.0f, 0.7).setLoopPingPong();
    }
    // Setup and the first frames may allocate, so counting starts after them. The 60 counted
    // frames last one second, long enough for the 0.3 s and 0.7 s legs to turn round.
    frames(5);
    CountAllocations counter;
    frames(60);
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
} // namespace qf::test
