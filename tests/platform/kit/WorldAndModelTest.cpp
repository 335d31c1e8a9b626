// World recentring and the third-person character model: the world shifts under a player who
// strays too far, keeping every relation, height and velocity; the body model shows only while
// the view is in third person and hides as soon as the camera reports it is back in the head.
#include "PlayerRigFixture.h"
#include "support/ExpectNear.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/kit/ThirdPersonModel.h"
#include "platform/kit/WorldRecentring.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::PlayerRig;

TEST(WorldRecentringTest, StrayingPastTheDistanceShiftsTheWorldUnderThePlayer) {
    PlayerRig rig;
    // The player starts at x = 3, inside the 4 m limit, so the first half second must pass without
    // a shift.
    rig.buildRig({3.0f, 0.0f, 0.0f});
    auto& recentring = rig.player->addComponent<WorldRecentring>();
    recentring.recenterDistance = 4.0f;
    SceneObject& post = rig.box("Post", {3.0f, 1.0f, 5.0f}, {0.2f, 2.0f, 0.2f});
    SceneObject& puck = rig.make("Puck");
    puck.node().setLocalPosition({0.0f, 3.0f, 0.0f});
    puck.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    auto& puckBody = puck.addComponent<Rigidbody>();
    // Without gravity the puck keeps a steady velocity along +z, which the shift must carry over
    // unchanged.
    puckBody.useGravity = false;
    puckBody.velocity = {0.0f, 0.0f, 1.0f};
    rig.install();
    rig.seconds(0.5);
    // A negative time means that no shift has happened yet.
    EXPECT_LT(recentring.lastRecenterTime, 0.0f) << "within the distance: nothing yet";

    rig.axis("Horizontal", 1.0f); // strafe right, past x = 4
    // Stopping on the very frame of the shift lets the player be measured before walking on,
    // within 0.1 m of the origin. The limit of 120 frames ends the loop if no shift ever comes.
    for (int i = 0; i < 120 && recentring.lastRecenterTime < 0.0f; ++i) rig.frames(1);
    rig.axis("Horizontal", 0.0f);
    ASSERT_GT(recentring.lastRecenterTime, 0.0f);
    const glm::vec3 feet = rig.feet();
    EXPECT_NEAR(feet.x, 0.0f, 0.1f);
    EXPECT_NEAR(feet.y, 0.0f, 1e-3f) << "heights are kept";
    // The post stood 5 m ahead of the player's start line and still does.
    EXPECT_NEAR(post.node().position().z, 5.0f, 1e-4f);
    // The player had passed x = 4 when the world shifted, so the post goes from x = 3 to about -1.
    EXPECT_LT(post.node().position().x, 0.0f);
    EXPECT_NEAR(puckBody.velocity.z, 1.0f, 1e-4f);
    rig.seconds(0.5);
    EXPECT_NEAR(rig.feet().y, 0.0f, 1e-2f) << "still on the floor that moved with it";
}

TEST(WorldRecentringTest, RecenterMovesTheKeptObjectsTooAndZeroDistanceNeverShifts) {
    PlayerRig rig;
    rig.buildRig({0.0f, 0.0f, 15.0f});
    auto& recentring = rig.player->addComponent<WorldRecentring>();
    // Zero turns the automatic shift off, even though the player stands 15 m out; the direct call
    // to Recenter below still works.
    recentring.recenterDistance = 0.0f;
    rig.install();
    SceneObject& kept = rig.engine.createObject("Kept");
    kept.node().setLocalPosition({1.0f, 2.0f, 3.0f});
    // A kept object has to move with the rest, or it would lose its place relative to the player.
    rig.engine.keepAcrossLoads(kept);
    rig.seconds(0.5);
    EXPECT_LT(recentring.lastRecenterTime, 0.0f);
    recentring.Recenter();
    test::expectNear(rig.feet(), {0.0f, 0.0f, 0.0f});
    // The player stood at z = 15, so everything moves by -15 along z: 3 - 15 = -12, while x and y
    // stay.
    test::expectNear(kept.node().position(), {1.0f, 2.0f, -12.0f});
    EXPECT_NEAR(recentring.lastRecenterTime, static_cast<float>(rig.engine.clock().time()), 1e-6f);
}

// Two signals drive the body: the thirdPerson flag shows it, and switchTime hides it even while
// that flag is still set.
TEST(ThirdPersonModelTest, TheBodyShowsInThirdPersonOnlyAndHidesAtTheSwitchTime) {
    PlayerRig rig;
    rig.buildRig();
    auto& model = rig.player->addComponent<ThirdPersonModel>();
    SceneObject& body = rig.make("Body", rig.player);
    model.model = &body;
    rig.install();
    rig.frames(1);
    EXPECT_FALSE(body.activeSelf()) << "first person at start";
    rig.look->thirdPerson = true;
    rig.frames(1);
    EXPECT_TRUE(body.activeSelf());
    // Setting the time to now stands in for the camera's report, and the next frame must act on
    // it.
    model.switchTime = static_cast<float>(rig.engine.clock().time()); // the camera is back in the head
    rig.frames(1);
    EXPECT_FALSE(body.activeSelf()) << "before the flag clears";
    // The flag has to be seen cleared for a frame. Only then does the next third-person spell show
    // the body again, despite the old switchTime.
    rig.look->thirdPerson = false;
    rig.frames(1);
    rig.look->thirdPerson = true;
    rig.frames(1);
    EXPECT_TRUE(body.activeSelf()) << "a new time in third person";
}

TEST(ThirdPersonModelTest, AnAnimatedModelWalksSprintsAndCrouchesWithThePlayer) {
    PlayerRig rig;
    // The animation component types are registered before the rig is built and an Animator is
    // added.
    registerAnimationComponents(rig.engine.types());
    rig.buildRig();
    auto& model = rig.player->addComponent<ThirdPersonModel>();
    SceneObject& body = rig.make("Body", rig.player);
    auto& animator = body.addComponent<Animator>();
    animator.setController(
        readAnimatorController(QF_SOURCE_DIR "/assets", "animation/humanoid.json").controller);
    model.model = &body;
    rig.install();
    rig.look->thirdPerson = true;
    rig.frames(2);
    EXPECT_EQ(animator.getInteger("AnimState"), 0);

    struct Step {
        const char* held;
        int animState;
        bool crouched;
    };
    // AnimState is 0 at rest, 1 when walking and 2 when sprinting. Crouching is a separate flag,
    // so a crouched walk is still state 1.
    for (const Step& step : {Step{"", 1, false}, Step{"Sprint", 2, false}, Step{"Crouch", 1, true}}) {
        SCOPED_TRACE(step.held);
        rig.engine.input().setAxis("Vertical", 1.0f);
        if (*step.held) rig.engine.input().setButton(step.held, true);
        rig.seconds(0.5);
        EXPECT_EQ(animator.getInteger("AnimState"), step.animState);
        EXPECT_EQ(animator.getBool("Crouched"), step.crouched);
        // The playback speed may vary while the player moves, but stays between 0.7 and 1.7; at
        // rest it must be back at 1.
        EXPECT_GE(animator.speed, 0.7f);
        EXPECT_LE(animator.speed, 1.7f);
        if (*step.held) rig.engine.input().setButton(step.held, false);
        rig.engine.input().setAxis("Vertical", 0.0f);
        // The steps share one rig, so the player needs time to stop and stand up before the next
        // button is held.
        rig.seconds(1.0);
        EXPECT_EQ(animator.getInteger("AnimState"), 0);
        EXPECT_FLOAT_EQ(animator.speed, 1.0f);
    }
}

// The component must cope with an unset model and leave the player's own children active.
TEST(ThirdPersonModelTest, WithoutAModelNothingIsHidden) {
    PlayerRig rig;
    rig.buildRig();
    rig.player->addComponent<ThirdPersonModel>();
    rig.install();
    rig.frames(2);
    for (const auto& child : rig.player->children()) EXPECT_TRUE(child->activeSelf()) << child->name;
}

} // namespace
} // namespace qf
