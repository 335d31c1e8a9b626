// The player body on real physics: speeds per stance, walls, the capsule's stances, jumping and
// falling, leaning, disabled input and a paused game.
#include "PlayerRigFixture.h"

#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

using test::PlayerRig;

// Drives the player body with virtual axes and buttons on the running physics, and judges it by
// how far its feet move and by its state fields. A test builds the rig, adds its boxes, installs,
// and then steps time; many first wait for the body to settle or reach speed, so that the run-up
// does not blur a measurement. Tables start a new rig for each row. At zero yaw, forward is +z and
// right is +x.
struct SpeedCase {
    const char* name;
    float horizontal;
    float vertical;
    bool sprint;
    const char* stance; ///< button tapped first, or none
    float turn;         ///< degrees of look yaw before walking
    glm::vec3 velocity; ///< expected, m/s
};

TEST(PlayerBodyTest, MovesAtTheStanceSpeedRelativeToItsYaw) {
    // Both axes together must not add up to more than walking speed: each part is 3 / sqrt(2),
    // about 2.12, which makes a length of 3.
    const float diagonal = 3.0f / std::sqrt(2.0f);
    const SpeedCase cases[] = {
        {"walk", 0, 1, false, nullptr, 0, {0, 0, 3.0f}},
        {"walk back", 0, -1, false, nullptr, 0, {0, 0, -3.0f}},
        {"strafe", 1, 0, false, nullptr, 0, {3.0f, 0, 0}},
        {"diagonal is no faster", 1, 1, false, nullptr, 0, {diagonal, 0, diagonal}},
        {"sprint", 0, 1, true, nullptr, 0, {0, 0, 5.5f}},
        {"sprint only forward", 0, -1, true, nullptr, 0, {0, 0, -3.0f}},
        {"crouch", 0, 1, false, "Crouch", 0, {0, 0, 1.5f}},
        {"crouched sprint", 0, 1, true, "Crouch", 0, {0, 0, 1.5f}},
        {"prone", 0, 1, false, "Prone", 0, {0, 0, 0.75f}},
        {"turned right", 0, 1, false, nullptr, 90, {3.0f, 0, 0}},
        {"turned back, strafing", 1, 0, false, nullptr, 180, {-3.0f, 0, 0}},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.buildRig();
        rig.install();
        rig.seconds(0.2);
        if (c.stance) rig.tap(c.stance);
        // One frame of look input turns the body by the whole angle. The axis is then cleared, or
        // the turn would go on during the walk. After 90 degrees, forward points along +x.
        rig.axis("Mouse X", c.turn);
        rig.frames(1);
        rig.axis("Mouse X", 0.0f);
        rig.axis("Horizontal", c.horizontal);
        rig.axis("Vertical", c.vertical);
        rig.hold("Sprint", c.sprint);
        rig.seconds(0.5); // up to speed
        const glm::vec3 start = rig.feet();
        rig.seconds(2.0);
        const glm::vec3 perSecond = (rig.feet() - start) / 2.0f;
        const float speed = glm::length(c.velocity);
        // The slack is 3% of the expected speed on both axes, 0.09 m/s when walking, so it also
        // limits drift along the axis that should stay at zero.
        EXPECT_NEAR(perSecond.x, c.velocity.x, 0.03f * speed);
        EXPECT_NEAR(perSecond.z, c.velocity.z, 0.03f * speed);
        EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f) << "stays on the floor";
        EXPECT_TRUE(rig.body->moving);
        // Sprinting takes the button, forward input and a standing body together; without one of
        // them the flag stays off.
        EXPECT_EQ(rig.body->sprinting, c.sprint && c.vertical > 0 && !c.stance);
    }
}

TEST(PlayerBodyTest, WallsStopItFlushAndItSlidesAlongThem) {
    PlayerRig rig;
    rig.buildRig();
    rig.box("Wall", {0.0f, 1.0f, 3.1f}, {20.0f, 2.0f, 0.2f}); // face at z = 3
    rig.install();
    rig.axis("Vertical", 1.0f);
    rig.seconds(2.5);
    // The feet are measured on the capsule's centre line, so they stop 0.35 short of the face, at
    // z = 2.65. Unhindered, 2.5 s at 3 m/s would carry them to about 7.5.
    EXPECT_NEAR(rig.feet().z, 3.0f - 0.35f, 0.03f) << "the capsule's front touches the face";
    rig.seconds(1.0);
    EXPECT_NEAR(rig.feet().z, 3.0f - 0.35f, 0.03f) << "and does not creep through";
    // The forward axis is still held here, so the flag reports actual motion and not the wish to
    // move.
    EXPECT_FALSE(rig.body->moving);

    rig.axis("Horizontal", 1.0f); // into the wall at 45 degrees
    rig.seconds(0.5);
    const float x0 = rig.feet().x;
    rig.seconds(2.0);
    // Only the part of the walk along the wall is left, 3 / sqrt(2) or about 2.12 m/s. Friction
    // against the wall would show as a lower figure.
    EXPECT_NEAR((rig.feet().x - x0) / 2.0f, 3.0f / std::sqrt(2.0f), 0.05f) << "no friction holds it back";
    EXPECT_LT(rig.feet().z, 3.0f - 0.35f + 0.03f);
    EXPECT_NEAR(rig.player->node().up().y, 1.0f, 1e-4f) << "the wall's push must not tip it over";
}

// The rig in front of a ramp 8 m long at 25 degrees, its foot on the floor at z = 2, its top at
// y = 3.4.
void buildBeforeARamp(PlayerRig& rig) {
    rig.buildRig();
    // The centre is worked back from the foot. Half the length at 25 degrees is 3.625 forward and
    // 1.690 up, and half the thickness moves the centre 0.042 forward and 0.091 down from the
    // surface. That gives z = 2 + 3.625 + 0.042 and y = 1.690 - 0.091.
    SceneObject& ramp = rig.box("Ramp", {0.0f, 1.600f, 5.667f}, {4.0f, 0.2f, 8.0f});
    ramp.node().setLocalRotation(eulerDegrees({-25.0f, 0.0f, 0.0f}));
    rig.install();
}

TEST(PlayerBodyTest, ClimbsARampStandsStillOnItAndWalksDownWithoutHopping) {
    PlayerRig rig;
    buildBeforeARamp(rig);
    rig.axis("Vertical", 1.0f);
    rig.seconds(2.5);
    ASSERT_GT(rig.feet().y, 1.5f) << "walked up";
    EXPECT_TRUE(rig.body->grounded);
    rig.axis("Vertical", 0.0f);
    // The body gets a moment to stop before its resting place is taken, so that the next second
    // measures sliding alone.
    rig.seconds(0.2);
    const glm::vec3 still = rig.feet();
    rig.seconds(1.0);
    EXPECT_LT(glm::distance(rig.feet(), still), 0.01f) << "no slide down the slope";

    rig.axis("Vertical", -1.0f);
    // Counts the frames spent off the ground. A body that left the slope at each step down would
    // collect far more than the three allowed.
    int airborne = 0;
    for (int i = 0; i < 150; ++i) {
        rig.frames(1);
        airborne += rig.body->grounded ? 0 : 1;
    }
    EXPECT_LE(airborne, 3) << "keeps its feet on the way down";
    EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f);
    EXPECT_LT(rig.feet().z, 1.5f);
}

TEST(PlayerBodyTest, ClimbsARampAsFastAtAnyFrameRate) {
    // Frames without a physics step between them (a fast display) must not slow the climb: the
    // walk up the same ramp reaches the same height in the same time at 30 to 280 frames a second.
    float heightAt60 = 0.0f;
    // 60 comes first because its height is the reference for the other rates.
    for (double fps : {60.0, 30.0, 144.0, 280.0}) {
        SCOPED_TRACE(fps);
        PlayerRig rig;
        buildBeforeARamp(rig);
        rig.axis("Vertical", 1.0f);
        // Adding 0.5 before the cast rounds to the nearest count, so that 2.5 s is 75 frames at
        // 30, 150 at 60, 360 at 144 and 700 at 280.
        for (int i = 0; i < static_cast<int>(2.5 * fps + 0.5); ++i) rig.engine.runFrame(1.0 / fps);
        const float height = rig.feet().y;
        if (fps == 60.0) heightAt60 = height;
        ASSERT_GT(height, 1.5f) << "walked up";
        EXPECT_NEAR(height, heightAt60, 0.05f);
        EXPECT_NEAR(rig.feet().x, 0.0f, 0.01f) << "straight up, not pushed aside";
    }
}

TEST(PlayerBodyTest, CrouchAndProneShrinkTheCapsuleAndStandingNeedsRoom) {
    PlayerRig rig;
    rig.buildRig();
    // The gap of 1.4 lies between the crouched height of 1.2 and the standing 1.8, so the body can
    // pass beneath while crouched but cannot stand up there.
    rig.box("Ceiling", {0.0f, 1.9f, 5.0f}, {4.0f, 1.0f, 2.0f}); // underside at 1.4 m, z 4..6
    rig.install();
    rig.seconds(0.2);
    // Compares the body's own fields with the collider. A centre at half the height keeps the
    // capsule's bottom at zero, so changing stance neither lifts nor sinks the player.
    auto expectStance = [&](float height, float eye, bool crouched, bool prone) {
        EXPECT_FLOAT_EQ(rig.body->capsuleHeight, height);
        EXPECT_FLOAT_EQ(rig.capsule->height(), height);
        EXPECT_FLOAT_EQ(rig.capsule->center().y, height * 0.5f) << "the feet stay put";
        EXPECT_FLOAT_EQ(rig.body->midPos, eye);
        EXPECT_EQ(rig.body->crouched, crouched);
        EXPECT_EQ(rig.body->prone, prone);
    };
    expectStance(1.8f, 1.6f, false, false);
    rig.tap("Crouch");
    expectStance(1.2f, 1.0f, true, false);
    rig.tap("Crouch");
    expectStance(1.8f, 1.6f, false, false);

    rig.tap("Crouch");
    rig.axis("Vertical", 1.0f);
    rig.seconds(3.5); // 5 m at 1.5 m/s: under the ceiling
    rig.axis("Vertical", 0.0f);
    rig.seconds(0.3);
    ASSERT_NEAR(rig.feet().z, 5.0f, 0.5f);
    // Under the ceiling this press would normally stand the body up; for lack of room the stance
    // must stay as it is. The jump press after it is refused as well.
    rig.tap("Crouch");
    expectStance(1.2f, 1.0f, true, false);
    rig.tap("Jump");
    expectStance(1.2f, 1.0f, true, false);
    EXPECT_FALSE(rig.body->jumping);
    rig.tap("Prone");
    expectStance(0.7f, 0.45f, false, true);
    rig.tap("Prone"); // no room to stand: up as far as crouching
    expectStance(1.2f, 1.0f, true, false);

    // 2.5 s backwards at 1.5 m/s is about 3.75 m, from z = 5 to near 1.25. That is clear of the
    // ceiling, which begins at z = 4, so standing works again.
    rig.axis("Vertical", -1.0f);
    rig.seconds(2.5);
    rig.axis("Vertical", 0.0f);
    rig.tap("Crouch");
    expectStance(1.8f, 1.6f, false, false);
    EXPECT_LT(rig.feet().z, 3.5f);
    EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f);
}

TEST(PlayerBodyTest, JumpsOnlyFromTheGroundAndLandsAgain) {
    PlayerRig rig;
    rig.buildRig({0.0f, 3.0f, 0.0f});
    rig.install();
    // From 3 m up, three frames leave the body still falling when Jump is pressed.
    rig.frames(3);
    ASSERT_FALSE(rig.body->grounded);
    rig.tap("Jump");
    rig.frames(1);
    EXPECT_LT(rig.rigidbody->velocity.y, 0.0f) << "no jump in mid-air";
    EXPECT_FALSE(rig.body->jumping);
    rig.seconds(1.5);
    ASSERT_TRUE(rig.body->grounded);
    EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f);

    rig.tap("Jump");
    EXPECT_TRUE(rig.body->jumping);
    float top = 0.0f;
    // The loop must outlast the whole flight, because the checks after it expect the body to have
    // landed.
    for (int i = 0; i < 90; ++i) {
        rig.frames(1);
        top = std::max(top, rig.feet().y);
    }
    // The height of a throw is v squared over 2 g: a speed of 4 m/s, for instance, would give 16 /
    // 19.62, about 0.82 m.
    const float expected = rig.body->jumpSpeed * rig.body->jumpSpeed / (2.0f * 9.81f);
    EXPECT_NEAR(top, expected, 0.08f);
    EXPECT_TRUE(rig.body->grounded);
    EXPECT_FALSE(rig.body->jumping);
    EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f);
}

struct FallCase {
    const char* name;
    glm::vec3 start;
    bool walkOffLedge;
    float drop; ///< m
};

TEST(PlayerBodyTest, CountsTheFallingDistanceUntilItLands) {
    const FallCase cases[] = {
        {"dropped from 3 m", {0.0f, 3.0f, 0.0f}, false, 3.0f},
        {"walks off a 2 m ledge", {0.0f, 2.0f, 0.0f}, true, 2.0f},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.buildRig(c.start);
        // The ledge's top is at y = 2, where the body starts, and its edge is at z = 2, less than
        // a second's walk away.
        if (c.walkOffLedge) rig.box("Ledge", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
        rig.install();
        rig.seconds(0.3);
        if (c.walkOffLedge) {
            EXPECT_TRUE(rig.body->grounded) << "on the ledge";
            rig.axis("Vertical", 1.0f);
        }
        float most = 0.0f;
        float leftAt = -1.0f;
        // A leftAt of -1 means the loop has not yet seen the body in the air, so standing on the
        // ledge does not end it. It stops at the first grounded frame after that, or after 180
        // frames if the body does not land.
        for (int i = 0; i < 180 && !(leftAt >= 0.0f && rig.body->grounded); ++i) {
            rig.frames(1);
            if (!rig.body->grounded && leftAt < 0.0f) leftAt = static_cast<float>(rig.engine.clock().time());
            // The distance goes back to zero on landing, so its peak has to be kept while the body
            // falls.
            most = std::max(most, rig.body->fallingDistance);
        }
        // Ground is found up to 0.1 m below the feet, and a frame falls up to 0.15 m at the end.
        EXPECT_NEAR(most, c.drop, 0.3f);
        EXPECT_TRUE(rig.body->grounded);
        EXPECT_FLOAT_EQ(rig.body->fallingDistance, 0.0f);
        // Only the ledge case can compare times. The body dropped from 3 m was already falling
        // during the 0.3 s before the loop, so its leftAt is later than the true start of the
        // fall.
        if (c.walkOffLedge) {
            EXPECT_NEAR(rig.body->dropTime, leftAt, 1.0f / 60.0f + 1e-4f);
        }
    }
}

struct LeanCase {
    const char* name;
    const char* axisOrButton;
    bool isAxis;
    float value;
    float wallX; ///< a wall face this far to the side, or 0 for none
    float leanAmt;
    float leanPos;
};

TEST(PlayerBodyTest, LeanSmoothsToTheInputAndMovesTheLeanPoint) {
    // A full lean moves the point 0.4 m and half a lean 0.2 m. With a wall 0.5 m away the point
    // stops 0.2 m short of it, at 0.3, although leanAmt still reaches 1.
    const LeanCase cases[] = {
        {"axis right", "Lean", true, 1.0f, 0.0f, 1.0f, 0.4f},
        {"axis half left", "Lean", true, -0.5f, 0.0f, -0.5f, -0.2f},
        {"button left", "LeanLeft", false, 1.0f, 0.0f, -1.0f, -0.4f},
        {"button right", "LeanRight", false, 1.0f, 0.0f, 1.0f, 0.4f},
        {"wall on the right", "Lean", true, 1.0f, 0.5f, 1.0f, 0.5f - 0.2f},
    };
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.buildRig();
        // The box is 0.2 thick, so placing its centre 0.1 further out puts the near face at wallX.
        if (c.wallX > 0.0f) rig.box("Wall", {c.wallX + 0.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f});
        rig.install();
        rig.seconds(0.2);
        if (c.isAxis) {
            rig.axis(c.axisOrButton, c.value);
        } else {
            rig.hold(c.axisOrButton);
        }
        rig.frames(3);
        EXPECT_GT(std::abs(rig.body->leanAmt), 0.0f);
        EXPECT_LT(std::abs(rig.body->leanAmt), std::abs(c.leanAmt)) << "eases in";
        rig.seconds(0.5);
        // The smoothing must arrive at the target itself, not just come close to it.
        EXPECT_FLOAT_EQ(rig.body->leanAmt, c.leanAmt);
        EXPECT_NEAR(rig.body->leanPos, c.leanPos, 0.01f);
        const glm::vec3 point = rig.leanPoint->node().position();
        EXPECT_NEAR(point.x, c.leanPos, 0.01f) << "moved sideways along the player's right";
        EXPECT_NEAR(point.y, 1.6f, 0.02f);

        // Releases all three inputs whichever one the case used; for the others this changes
        // nothing.
        rig.axis("Lean", 0.0f);
        rig.hold("LeanLeft", false);
        rig.hold("LeanRight", false);
        rig.seconds(0.5);
        EXPECT_FLOAT_EQ(rig.body->leanAmt, 0.0f);
        EXPECT_NEAR(rig.leanPoint->node().position().x, 0.0f, 1e-4f);
    }
}

TEST(PlayerBodyTest, LeanPointFollowsTheStanceDown) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.seconds(0.2);
    rig.tap("Crouch");
    rig.frames(1);
    // 1.0 is the crouched eye height; standing, the point is at 1.6.
    EXPECT_NEAR(rig.leanPoint->node().position().y, 1.0f, 0.02f);
}

TEST(PlayerBodyTest, DisabledInputBringsTheBodyToAStop) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.axis("Vertical", 1.0f);
    rig.hold("Sprint");
    rig.seconds(1.0);
    // Above 5 m/s the body is certainly sprinting, since walking gives 3.
    ASSERT_GT(glm::length(rig.horizontalVelocity()), 5.0f);
    // The axis and the sprint button stay held, so the stop comes from the switched-off
    // controller. It is also why movement resumes later without a new press.
    rig.input->setEnabled(false);
    rig.seconds(0.5);
    EXPECT_LT(glm::length(rig.horizontalVelocity()), 1e-3f);
    const glm::vec3 stopped = rig.feet();
    rig.seconds(1.0);
    EXPECT_NEAR(glm::distance(rig.feet(), stopped), 0.0f, 1e-3f);
    EXPECT_FALSE(rig.body->moving);
    EXPECT_FALSE(rig.body->sprinting);

    rig.input->setEnabled(true);
    rig.seconds(1.0);
    EXPECT_GT(rig.feet().z, stopped.z + 3.0f) << "moves again once input is back";
}

TEST(PlayerBodyTest, DisablingTheBodyControllerLeavesNoGlide) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.axis("Vertical", 1.0f);
    rig.seconds(1.0);
    // Switched off in the middle of a walk: at 3 m/s an uncorrected glide would cover about 3 m in
    // the next second, against the 0.1 allowed.
    rig.body->setEnabled(false);
    const glm::vec3 stopped = rig.feet();
    rig.seconds(1.0);
    EXPECT_LT(glm::distance(rig.feet(), stopped), 0.1f) << "friction is off, so the body must zero its walk";
}

TEST(PlayerBodyTest, TimeScaleZeroFreezesTheBody) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.axis("Vertical", 1.0f);
    rig.seconds(0.5);
    rig.tap("Jump");
    // Pausing a few frames into the jump means that position, velocity and gravity would all show
    // a change if time still ran.
    rig.frames(5);
    ASSERT_TRUE(rig.body->jumping);
    rig.engine.clock().setTimeScale(0.0);
    const glm::vec3 frozen = rig.feet();
    const glm::vec3 velocity = rig.rigidbody->velocity;
    rig.axis("Mouse X", 20.0f);
    // The turn and this tap both fall inside the pause, and neither may have taken effect when the
    // checks below run.
    rig.tap("Crouch");
    rig.seconds(1.0);
    EXPECT_EQ(rig.feet(), frozen);
    EXPECT_EQ(rig.rigidbody->velocity, velocity);
    EXPECT_FALSE(rig.body->crouched) << "input waits for the game to run";
    EXPECT_FLOAT_EQ(rig.look->yaw, 0.0f);

    // The look axis is cleared before time runs again; otherwise the body would start turning and
    // its walk would no longer follow +z.
    rig.axis("Mouse X", 0.0f);
    rig.engine.clock().setTimeScale(1.0);
    rig.seconds(1.0);
    EXPECT_GT(rig.feet().z, frozen.z + 2.0f);
    EXPECT_TRUE(rig.body->grounded);
}

} // namespace
} // namespace qf
