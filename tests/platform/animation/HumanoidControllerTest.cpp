/*
 * Runs the shipped humanoid controller on the fixture's animator and checks that its states follow
 * "AnimState", "Crouched" and the "Attack" trigger. The figure has no joints here, so state names
 * and times are what is tested, not poses.
 */
#include "platform/animation/AnimatorFixture.h"

#include "platform/core/Engine.h"

namespace qf::test {

namespace {

// Lists the file's errors as test failures and returns whatever controller the read gave.
std::shared_ptr<const AnimatorController> humanoidController() {
    ControllerRead read = readAnimatorController(QF_SOURCE_DIR "/assets", "animation/humanoid.json");
    for (const SceneError& e : read.errors) ADD_FAILURE() << e.text();
    return read.controller;
}

} // namespace

TEST_F(AnimatorTest, TheHumanoidControllerFollowsAnimStateAndCrouched) {
    struct Case {
        int animState;
        bool crouched;
        const char* state;
    };
    // AnimState 3 has no state of its own and falls back to the idle one. Crouching has no run, so
    // 2 gives CrouchWalk.
    const Case cases[] = {{0, false, "Idle"},      {1, false, "Walk"},      {2, false, "Run"},
                          {3, false, "Idle"},      {0, true, "CrouchIdle"}, {1, true, "CrouchWalk"},
                          {2, true, "CrouchWalk"}, {3, true, "CrouchIdle"}};
    auto controller = humanoidController();
    ASSERT_NE(controller, nullptr);
    // Tries the 64 ordered pairs, including a state to itself, so a missing transition between two
    // states shows up by name.
    for (const Case& from : cases) {
        for (const Case& to : cases) {
            SCOPED_TRACE(std::string(from.state) + " to " + to.state);
            animator->setController(controller);
            animator->setInteger("AnimState", from.animState);
            animator->setBool("Crouched", from.crouched);
            // The state must have settled within two frames, whether it is reached directly or
            // through another one.
            step(2);
            EXPECT_EQ(animator->currentStateName(), from.state);
            animator->setInteger("AnimState", to.animState);
            animator->setBool("Crouched", to.crouched);
            step(2);
            EXPECT_EQ(animator->currentStateName(), to.state);
        }
    }
}

TEST_F(AnimatorTest, TheHumanoidAttackPlaysOnceAndReturnsWhateverAnimStateSays) {
    animator->setController(humanoidController());
    for (int animState : {3, 1}) {
        SCOPED_TRACE(animState);
        animator->setInteger("AnimState", animState);
        animator->setTrigger("Attack");
        step(1);
        EXPECT_EQ(animator->currentStateName(), "Attack");
        // 50 frames are 0.833 s, or 0.926 of the 0.9 s swing: late in the clip but short of its
        // end.
        step(50); // the 0.9 s swing is not cut short by AnimState
        EXPECT_EQ(animator->currentStateName(), "Attack");
        EXPECT_GT(animator->currentStateTime(0), 0.9f);
        step(4); // 54 frames: 0.9 s
        EXPECT_EQ(animator->currentStateName(), "Idle");
        // The attack first returns to Idle. AnimState is acted on one frame later, when 1 leads on
        // to Walk and 3 stays in Idle.
        step(1);
        EXPECT_EQ(animator->currentStateName(), animState == 1 ? "Walk" : "Idle");
    }
}

} // namespace qf::test
