// The look controller: yaw turns the player, pitch tilts the pivot within its limits, recoil kicks
// and recovers, and the camera's third-person flags hand the pivot and the player over.
#include "PlayerRigFixture.h"

#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qf {
namespace {

using test::PlayerRig;

// The unit vector the tests expect for a yaw and pitch in degrees. Yaw 0 looks along +z and yaw 90
// along +x, and a positive pitch looks up: facing(-90, 0) is (-1, 0, 0).
glm::vec3 facing(float yawDegrees, float pitchDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const float pitch = glm::radians(pitchDegrees);
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// Compares each component by itself; for unit vectors 1e-3 is roughly 0.06 degrees.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The mouse values are fed anew on each of `frames` frames, so the expected angle is mouse x
// frames x sensitivity, before the pitch limit: 5 x 2 x 2 = 20 degrees.
struct LookCase {
    const char* name;
    float mouseX;
    float mouseY;
    int frames;
    float sensitivity;
    float yaw;
    float pitch;
};

TEST(PlayerLookTest, YawTurnsThePlayerAndPitchTiltsThePivotWithinItsLimits) {
    const LookCase cases[] = {
        {"turn right", 10.0f, 0.0f, 3, 1.0f, 30.0f, 0.0f},
        {"turn left past half a turn", -50.0f, 0.0f, 4, 1.0f, 160.0f, 0.0f},
        {"look up", 0.0f, 20.0f, 2, 1.0f, 0.0f, 40.0f},
        {"up is clamped", 0.0f, 100.0f, 1, 1.0f, 0.0f, 85.0f},
        {"down is clamped", 0.0f, -30.0f, 5, 1.0f, 0.0f, -85.0f},
        {"sensitivity scales both", 5.0f, 5.0f, 2, 2.0f, 20.0f, 20.0f},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.buildRig();
        rig.look->sensitivity = c.sensitivity;
        rig.install();
        // One frame without input, so the controller has started before the mouse moves.
        rig.frames(1);
        rig.axis("Mouse X", c.mouseX);
        rig.axis("Mouse Y", c.mouseY);
        rig.frames(c.frames);
        rig.axis("Mouse X", 0.0f);
        rig.axis("Mouse Y", 0.0f);
        // A further frame with the mouse at rest: the view must stay where it was, as the expected
        // angles count only `c.frames`.
        rig.frames(1);
        // Compared as angles on a circle: four frames of -50 make -200, which is the same heading
        // as 160.
        EXPECT_NEAR(deltaAngle(rig.look->yaw, c.yaw), 0.0f, 1e-3f);
        EXPECT_NEAR(rig.look->pitch, c.pitch, 1e-3f);
        expectNear(rig.player->node().forward(), facing(c.yaw, 0.0f));
        // The player takes the yaw alone and stays upright; the pitch shows only on the pivot,
        // whose world direction combines both.
        expectNear(rig.player->node().up(), {0.0f, 1.0f, 0.0f});
        expectNear(rig.look->node().forward(), facing(c.yaw, c.pitch));
    }
}

TEST(PlayerLookTest, StartsFromThePlayersYawInTheScene) {
    PlayerRig rig;
    rig.buildRig();
    // Set before `install()`, so that the controller finds this rotation when it starts instead of
    // turning the player back to 0.
    rig.player->node().setLocalRotation(eulerDegrees({0.0f, -90.0f, 0.0f}));
    rig.install();
    rig.frames(2);
    EXPECT_NEAR(rig.look->yaw, -90.0f, 1e-3f);
    expectNear(rig.look->node().forward(), {-1.0f, 0.0f, 0.0f});
}

TEST(PlayerLookTest, RecoilKicksTheViewAndRecovers) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.frames(1);
    // 6 degrees up and 2 sideways, kept apart from `yaw` and `pitch` and added only to the
    // direction of the view.
    rig.look->addRecoil(6.0f, 2.0f);
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.look->pitch, 0.0f) << "the aim itself stays";
    const float kick = rig.look->recoilY;
    EXPECT_GT(kick, 5.0f);
    EXPECT_LT(kick, 6.0f);
    // Uses the recoil as it stands after the frame, so the check does not depend on how fast it
    // recovers.
    expectNear(rig.look->node().forward(), facing(rig.look->recoilX, kick));
    rig.frames(60);
    EXPECT_LT(rig.look->recoilY, 0.01f);
    EXPECT_LT(rig.look->recoilX, 0.01f);
    expectNear(rig.look->node().forward(), facing(0.0f, 0.0f));
}

TEST(PlayerLookTest, RecoilNeverTakesThePitchPastItsLimit) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.axis("Mouse Y", 80.0f);
    rig.frames(1);
    rig.axis("Mouse Y", 0.0f);
    rig.look->addRecoil(20.0f, 0.0f);
    rig.frames(1);
    // The aim of 80 plus a kick of 20 would be 100. The sine tells the limit from both: sin 85 is
    // 0.996, while sin 80 and sin 100 are 0.985, a difference well above the tolerance.
    EXPECT_NEAR(rig.look->node().forward().y, std::sin(glm::radians(85.0f)), 1e-3f);
}

struct HandOverCase {
    const char* name;
    bool thirdPerson;
    bool idleOrbit;
    bool playerTurns;
    bool pivotTurns;
};

// `thirdPerson` alone takes the pivot from the controller while the player still turns; with
// `idleOrbit` as well, the player is left alone too.
TEST(PlayerLookTest, ThirdPersonFlagsHandThePivotAndThePlayerToTheCamera) {
    const HandOverCase cases[] = {
        {"first person", false, false, true, true},
        {"third person, pivot mode", true, false, true, false},
        {"third person, orbiting", true, true, false, false},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.buildRig();
        rig.install();
        rig.frames(1);
        rig.look->thirdPerson = c.thirdPerson;
        rig.look->idleOrbit = c.idleOrbit;
        rig.axis("Mouse X", 30.0f);
        rig.axis("Mouse Y", 10.0f);
        rig.frames(1);
        EXPECT_NEAR(rig.look->yaw, 30.0f, 1e-3f) << "the yaw is kept either way, for the camera";
        expectNear(rig.player->node().forward(), c.playerTurns ? facing(30.0f, 0.0f) : facing(0.0f, 0.0f));
        if (c.pivotTurns) {
            expectNear(rig.look->node().forward(), facing(30.0f, 10.0f));
        } else {
            // Only the height is checked, because the pivot is a child of the player and still
            // turns with it in pivot mode. A height of 0 shows that the pitch of 10 was not
            // applied.
            EXPECT_NEAR(rig.look->node().forward().y, 0.0f, 1e-3f) << "the pivot is the camera's";
        }
    }
}

TEST(PlayerLookTest, TurningWhileWalkingKeepsTheWalkingSpeed) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.axis("Vertical", 1.0f);
    // Time to reach walking speed, so that the average below does not include the start.
    rig.seconds(0.5);
    rig.axis("Mouse X", 1.5f); // 90 degrees a second: half a circle of radius 1.9 m in 2 s
    float path = 0.0f;
    glm::vec3 last = rig.feet();
    for (int i = 0; i < 120; ++i) {
        rig.frames(1);
        // Summed frame by frame, because the straight line across the half circle is only about
        // 3.8 m of the 6 m walked.
        path += glm::distance(rig.feet(), last);
        last = rig.feet();
    }
    // 120 frames are 2 s, so this is the mean speed, allowed 3% either side of 3 m/s.
    EXPECT_NEAR(path / 2.0f, 3.0f, 0.09f) << "turning the body must not brake it";
    EXPECT_NEAR(deltaAngle(rig.look->yaw, 180.0f), 0.0f, 1e-2f);
    // The view turns 1.5 degrees a frame, so a velocity one frame behind still fits within 2.
    EXPECT_LT(angle(rig.horizontalVelocity(), rig.player->node().forward()), 2.0f)
        << "at most a frame's turn behind";
}

TEST(PlayerLookTest, DisabledInputTurnsNothing) {
    PlayerRig rig;
    rig.buildRig();
    rig.install();
    rig.frames(1);
    // Only the input component is disabled; the look controller keeps running and must find no
    // mouse movement to apply.
    rig.input->setEnabled(false);
    rig.axis("Mouse X", 30.0f);
    rig.axis("Mouse Y", 10.0f);
    rig.frames(5);
    EXPECT_FLOAT_EQ(rig.look->yaw, 0.0f);
    EXPECT_FLOAT_EQ(rig.look->pitch, 0.0f);
    expectNear(rig.player->node().forward(), {0.0f, 0.0f, 1.0f});
}

} // namespace
} // namespace qf
