/*
 * Runs whole engine frames to check when, how fast and for which objects animators advance. A
 * watcher beside the figure's Animator samples its state time in both callbacks, while a second
 * Animator on an inactive object has to stay at 0. The test then slows and stops the clock, and
 * finally destroys and wakes objects to see the system's count follow.
 */
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorFixture.h"
#include "platform/core/Engine.h"

namespace qf::test {

namespace {

// Notes in onUpdate and onLateUpdate how far its object's Animator had run.
class AnimationWatcher : public Component {
public:
    float atUpdate = -1.0f;
    float atLateUpdate = -1.0f;
    static void describe(TypeInfo<AnimationWatcher>&) {}
    void onUpdate() override { atUpdate = object().component<Animator>()->currentStateTime(0); }
    void onLateUpdate() override { atLateUpdate = object().component<Animator>()->currentStateTime(0); }
};

constexpr const char* kOneSecondLoop = R"({"layers": [{"states": [{"name": "Loop"}]}]})";

} // namespace

TEST_F(AnimatorTest, TheEngineAdvancesLiveAnimatorsByScaledTimeAfterUpdateAndBeforeLateUpdate) {
    engine.types().add<AnimationWatcher>("AnimationWatcher");
    animator->setController(controllerFrom(kOneSecondLoop));
    auto& watcher = figure->addComponent<AnimationWatcher>();
    SceneObject& off = make("Off");
    off.setActive(false);
    auto& sleeping = off.addComponent<Animator>();
    sleeping.setController(controllerFrom(kOneSecondLoop));
    install();

    frames(30);
    EXPECT_NEAR(animator->currentStateTime(0), 0.5f, 1e-4f);
    // The gap is exactly one frame's step, which places the advance between the two callbacks.
    EXPECT_NEAR(watcher.atLateUpdate - watcher.atUpdate, 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(sleeping.currentStateTime(0), 0.0f);

    engine.clock().setTimeScale(0.5);
    // 60 frames at half speed add 60 / 60 * 0.5 = 0.5 s to the 0.5 s already played.
    frames(60);
    EXPECT_NEAR(animator->currentStateTime(0), 1.0f, 1e-4f);
    engine.clock().setTimeScale(0.0);
    frames(10);
    EXPECT_NEAR(animator->currentStateTime(0), 1.0f, 1e-4f);

    engine.destroy(*figure);
    frames(1);
    // The destroyed one has left; the inactive one joins when its object first wakes.
    EXPECT_EQ(engine.service<AnimationSystem>().animatorCount(), 0u);
    off.setActive(true);
    EXPECT_EQ(engine.service<AnimationSystem>().animatorCount(), 1u);
}

} // namespace qf::test
