// The camera in first person, frame by frame at 1/60 s: set-up from the rig, the follow and its
// smoothing (moved by another component, carried, recentred), the tilt's return speed, the
// camera animation's reset, the landing dip passed to the weapon, and the pause.
#include "CameraRigFixture.h"

#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <vector>

namespace qf {
namespace {

using test::CameraRig;
using test::CameraRigOptions;

// Compares axis by axis, so a failure shows which axis is off; the tolerance holds for each axis,
// not for the distance between the points.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Degrees in -180..180.
float signedDegrees(float degrees) {
    // Euler angles can come back as 359 for a turn of -1; measuring from 0 gives the signed form
    // that the expected values use.
    return deltaAngle(0.0f, degrees);
}

TEST(CameraControlTest, SetUpFindsEveryPieceOfTheRig) {
    CameraRig rig({.animator = true, .recentring = true});
    rig.camera->weaponObj = nullptr; // taken from the vitals
    rig.install();
    rig.frames(1);
    const CameraControl& c = *rig.camera;
    // The fixture gives the holder to the vitals, so with the camera's own field emptied this
    // passes only if the set-up copies it from there.
    EXPECT_EQ(c.weaponObj.get(), rig.holder);
    EXPECT_EQ(c.myTransform.get(), &rig.cameraObject->node());
    EXPECT_EQ(c.playerObjTransform.get(), &rig.player->node());
    EXPECT_EQ(c.mainCameraTransform.get(), &rig.cameraObject->node());
    EXPECT_EQ(c.PlayerVitalsComponent.get(), rig.vitals);
    EXPECT_EQ(c.FPSWalkerComponent.get(), rig.body);
    EXPECT_EQ(c.IronsightsComponent.get(), rig.bob);
    EXPECT_EQ(c.InputComponent.get(), rig.input);
    EXPECT_EQ(c.MouseLookComponent.get(), rig.look);
    EXPECT_EQ(c.CamAndWeapAnimsComponent.get(), rig.carrier);
    EXPECT_EQ(c.GunSwayComponent.get(), rig.sway);
    EXPECT_EQ(c.PlayerWeaponsComponent.get(), rig.weapons);
    EXPECT_EQ(c.WorldRecenterComponent.get(), rig.recentring);
    EXPECT_EQ(c.AnimatorComponent.get(), rig.animator);
    EXPECT_EQ(c.CurrentWeaponBehaviorComponent.get(), rig.pistol);
    EXPECT_EQ(c.offsetAmt, c.offset);
}

TEST(CameraControlTest, TheCameraSitsAtTheEyeAndFollowsTheWalk) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    // The eye is the player's position raised by the body's midPos. Both the camera and its pivot
    // have to end up there, so the camera has no offset of its own at rest.
    const glm::vec3 eye = rig.player->node().position() + glm::vec3(0.0f, rig.body->midPos, 0.0f);
    expectNear(rig.cameraObject->node().position(), eye, 1e-3f);
    expectNear(rig.pivot->node().position(), eye, 1e-3f);

    rig.axis("Vertical", 1.0f);
    rig.seconds(1.0);
    // The second without input lets the body stop and the smoothed follow catch up; while walking
    // the camera would still trail and miss the 1 mm tolerance.
    rig.axis("Vertical", 0.0f);
    rig.seconds(1.0);
    const glm::vec3 feet = rig.player->node().position();
    EXPECT_GT(feet.z, 2.5f);
    expectNear(rig.cameraObject->node().position(), feet + glm::vec3(0.0f, rig.body->midPos, 0.0f), 1e-3f);
}

// One teleport of the player, with or without the camera being told through movingTime.
struct FollowCase {
    const char* name;
    bool movedByAnother; ///< movingTime set to now at the teleport
    bool rigid;          ///< the camera is on the player at once
};

TEST(CameraControlTest, AfterAnotherComponentMovesThePlayerTheCameraFollowsRigidlyFor075Seconds) {
    const FollowCase cases[] = {
        {"moved by another component", true, true},
        {"moved without telling the camera", false, false},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.install();
        rig.seconds(1.0);
        EXPECT_NEAR(rig.camera->lerpSpeedAmt, rig.camera->camSmoothSpeed, 1e-6f);
        rig.player->node().setPosition({3.0f, 0.0f, 0.0f});
        // The time has to be noted before the next frame runs, since that frame decides whether to
        // glide or to jump.
        if (c.movedByAnother) rig.camera->movingTime = rig.now();
        rig.frames(1);
        // tempLerpPos is the smoothed copy of the player's position, without the eye height, so it
        // is compared with the feet. After the 3 m jump a rigid follow leaves no gap, while a
        // smoothed one is still more than 1 m behind after one frame.
        const float gap = glm::length(rig.camera->tempLerpPos - rig.player->node().position());
        if (c.rigid) {
            EXPECT_LT(gap, 1e-3f);
            EXPECT_EQ(rig.camera->lerpSpeedAmt, 0.0f);
        } else {
            EXPECT_GT(gap, 1.0f);
        }
    }
}

// Covers the end of the rigid period: the smoothing has to stay at exactly 0 until 0.75 s have
// passed, then climb gradually instead of jumping back to its usual value.
TEST(CameraControlTest, TheRigidFollowEndsAfter075SecondsAndTheSmoothingComesBackAtOnePerSecond) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    const float moved = rig.now();
    rig.camera->movingTime = moved;
    // Looks one frame ahead, so each frame run inside the loop ends before the 0.75 s limit. The
    // small margin keeps float rounding from admitting the frame that lands on the limit itself:
    // at 1/60 s that is frame 45, and the loop stops after 44.
    while (rig.now() + 1.0f / 60.0f < moved + 0.75f - 1e-4f) {
        rig.frames(1);
        ASSERT_EQ(rig.camera->lerpSpeedAmt, 0.0f) << "at " << rig.now() - moved << " s";
    }
    // Three frames at one per second give about 3/60 = 0.05, still below the settled 0.075, so the
    // climb is seen before it is capped. The tolerance of one and a half frames allows for which
    // frame starts it.
    rig.frames(3);
    EXPECT_NEAR(rig.camera->lerpSpeedAmt, 3.0f / 60.0f, 1.5f / 60.0f);
}

struct CarryCase {
    const char* name;
    bool underRoot;      ///< built below "Rig", its usual parent
    bool reparent;       ///< then hung below a "Carrier" object
    bool rigRootRemoved; ///< the vitals report the rig taken apart
    float smoothing;     ///< where the follow smoothing settles
};

// Being carried is judged by the player's parent: no parent or the usual root keeps the normal
// smoothing, while another parent, or a root reported as removed, lowers it to 0.01.
TEST(CameraControlTest, APlayerCarriedByAnotherObjectIsFollowedAlmostRigidly) {
    const CarryCase cases[] = {
        {"at the top of the scene", false, false, false, 0.075f},
        {"below its usual parent", true, false, false, 0.075f},
        {"below a carrier", false, true, false, 0.01f},
        {"below the rig root that was removed", true, false, true, 0.01f},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig({.underRoot = c.underRoot});
        SceneObject& carrier = rig.make("Carrier");
        rig.install();
        // Every case first settles at 0.075, so what follows shows the change from there and not
        // the start-up.
        rig.seconds(1.0);
        ASSERT_NEAR(rig.camera->lerpSpeedAmt, 0.075f, 1e-6f);
        if (c.reparent) rig.player->setParent(carrier, true);
        rig.vitals->rigRootRemoved = c.rigRootRemoved;
        rig.frames(1);
        // A step of at most one frame time per frame, toward the target.
        const float expectFirst = c.smoothing < 0.075f ? 0.075f - 1.0f / 60.0f : 0.075f;
        // For the carried cases the first step gives 0.075 - 1/60 = 0.0583. The remaining 0.0483
        // takes three more frames, so the ten below are enough to settle at 0.01.
        EXPECT_NEAR(rig.camera->lerpSpeedAmt, expectFirst, 1e-5f);
        rig.frames(10);
        EXPECT_NEAR(rig.camera->lerpSpeedAmt, c.smoothing, 1e-6f);
    }
}

/// Shifts the whole scene the way a recentring does, without the camera being told.
void shiftWorld(CameraRig& rig, glm::vec3 by) {
    // Only the top objects are moved; those below them follow through their parents. The camera's
    // tempLerpPos is a stored position and not a node, so it stays where it was.
    for (const auto& top : rig.engine.sceneRoot().children())
        top->node().setLocalPosition(top->node().localPosition() + by);
}

TEST(CameraControlTest, AfterARecentringTheCameraJumpsWithTheWorld) {
    for (bool told : {true, false}) {
        SCOPED_TRACE(told ? "the player's WorldRecentring shifted it" : "shifted behind the camera's back");
        CameraRig rig({.recentring = true});
        rig.install();
        rig.player->node().setPosition({8.0f, 0.0f, 0.0f});
        // Marks the move as made by another component, so the camera is at x = 8 before the shift
        // and any later gap comes from the shift alone.
        rig.camera->movingTime = rig.now();
        rig.seconds(1.0);
        ASSERT_NEAR(rig.camera->tempLerpPos.x, 8.0f, 1e-3f);
        if (told) {
            // The player stands 8 m out, beyond the new limit of 5, which makes the component
            // shift the world by itself in the next frame.
            rig.recentring->recenterDistance = 5.0f; // the player is beyond it: next frame recentres
        } else {
            shiftWorld(rig, {-8.0f, 0.0f, 0.0f});
        }
        rig.frames(1);
        ASSERT_NEAR(rig.player->node().position().x, 0.0f, 1e-3f);
        // Both ways the player ends at x = 0. Told, the stored follow position is there too;
        // untold, it is still gliding over from 8, which shows that the camera relies on the
        // recentring component's report.
        const float gap = glm::length(rig.camera->tempLerpPos - rig.player->node().position());
        if (told) {
            EXPECT_NEAR(rig.recentring->lastRecenterTime, rig.now(), 1e-6f);
            EXPECT_LT(gap, 1e-3f);
        } else {
            EXPECT_GT(gap, 3.0f);
        }
    }
}

// One moment and medium in which a tilt is set, and the return speed that has to apply to it.
struct ReturnCase {
    const char* name;
    double at; ///< s after the load when the tilt is set
    bool underwater;
    float returnSpeed; ///< what returnSpeedAmt becomes
};

TEST(CameraControlTest, DuringTheFirstSecondTheTiltReturnsAtRate32WhateverTheAimAndBobSettings) {
    const ReturnCase cases[] = {
        {"first second", 0.1, false, 32.0f},
        {"first second under water", 0.5, true, 32.0f},
        {"later", 1.5, false, 2.0f},
        {"later under water", 1.5, true, 1.0f},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        // The two settings differ from each other and from 32, so the speed read back tells which
        // source was used.
        rig.bob->rollReturnSpeed = 2.0f;
        rig.bob->swimRollReturnSpeed = 1.0f;
        rig.camera->viewUnderwater = c.underwater;
        rig.install();
        rig.seconds(c.at);
        // Set after the wait, so exactly one frame of return acts on the 20 degrees.
        rig.cameraObject->node().setLocalRotation(eulerDegrees({0.0f, 0.0f, 20.0f}));
        rig.frames(1);
        EXPECT_EQ(rig.camera->returnSpeedAmt, c.returnSpeed);
        // Standing still nothing else rolls it: the roll shrinks by the slerp's fraction alone.
        const float roll = signedDegrees(eulerAnglesDegrees(rig.cameraObject->node().localRotation()).z);
        // At rate 32 one frame leaves 20 * (1 - 32/60) = 9.33 degrees; at rate 2 it leaves 19.33.
        EXPECT_NEAR(roll, 20.0f * (1.0f - c.returnSpeed / 60.0f), 1e-2f);
        EXPECT_NEAR(rig.camera->deltaAmt, 75.0f / 60.0f, 1e-5f);
    }
}

TEST(CameraControlTest, StrafingAndLeaningRollTheCameraAgainstTheMove) {
    CameraRig rig;
    rig.install();
    // Waits out the first second, whose return rate of 32 would flatten the rolls measured here.
    rig.seconds(1.5);
    rig.axis("Lean", 1.0f);
    rig.seconds(1.5);
    const float leanRoll = signedDegrees(eulerAnglesDegrees(rig.cameraObject->node().localRotation()).z);
    // At rest the lean's roll settles where its push and the return balance: 3 degrees a unit.
    EXPECT_NEAR(leanRoll, -3.0f, 0.05f);
    rig.axis("Lean", 0.0f);
    rig.axis("Horizontal", 1.0f);
    rig.seconds(1.5);
    // The amount is checked exactly, but the resulting roll only by sign and rough size.
    EXPECT_EQ(rig.camera->rollAmt, rig.bob->walkStrafeRoll);
    const float strafeRoll = signedDegrees(eulerAnglesDegrees(rig.cameraObject->node().localRotation()).z);
    EXPECT_LT(strafeRoll, -0.5f);
    EXPECT_GT(strafeRoll, -1.5f);
}

struct CrossCase {
    const char* name;
    glm::vec3 anim;   ///< the carrier's animated angles (x yaw, y pitch, z roll)
    glm::vec3 angles; ///< the camera's local angles after one frame from level
};

TEST(CameraControlTest, TheCarriersYawAndPitchCrossOverIntoTheCamerasPitchAndYaw) {
    // d = 75/60; the bob amounts are (0.1, 0.2, 0.3): its y scales the pitch, its x the yaw.
    const float d = 75.0f / 60.0f;
    // Each row drives one axis alone, so a swapped or wrongly signed axis shows up. One degree on
    // the carrier's x gives a yaw of -0.1 * 1.25 = -0.125 degrees; on its y, a pitch of -0.2 *
    // 1.25 = -0.25.
    const CrossCase cases[] = {
        {"the carrier's x turns the yaw", {1.0f, 0.0f, 0.0f}, {0.0f, -0.1f * d, 0.0f}},
        {"the carrier's y turns the pitch", {0.0f, 1.0f, 0.0f}, {-0.2f * d, 0.0f, 0.0f}},
        {"the carrier's z turns the roll", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -0.3f * d}},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.bob->walkAngleBob = rig.bob->camAngleBobAmt = {0.1f, 0.2f, 0.3f};
        rig.install();
        rig.seconds(1.5);
        rig.carrier->setEnabled(false); // hold its animated values where the test puts them
        rig.carrier->camAngleAnim = c.anim;
        // Starts level, so the angles after the one frame are that frame's whole contribution.
        rig.cameraObject->node().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rig.frames(1);
        const glm::vec3 e = eulerAnglesDegrees(rig.cameraObject->node().localRotation());
        EXPECT_NEAR(signedDegrees(e.x), c.angles.x, 1e-3f);
        EXPECT_NEAR(signedDegrees(e.y), c.angles.y, 1e-3f);
        EXPECT_NEAR(signedDegrees(e.z), c.angles.z, 1e-3f);
    }
}

TEST(CameraControlTest, TheCarriersPositionBobMovesTheEyeByTheBobAmounts) {
    CameraRig rig;
    rig.bob->walkPosBob = rig.bob->camPosBobAmt = {0.02f, 0.04f};
    rig.install();
    rig.seconds(1.5);
    const glm::vec3 still = rig.cameraObject->node().position();
    rig.carrier->setEnabled(false);
    // Unlike the angles, the position is not scaled by the frame time: 1 * 0.02 sideways and -1 *
    // 0.04 upward arrive in full in a single frame.
    rig.carrier->camPosAnim = {1.0f, -1.0f, 0.0f};
    rig.frames(1);
    expectNear(rig.cameraObject->node().position() - still, {0.02f, -0.04f, 0.0f});
}

struct AnimCase {
    float normalizedTime;
    bool reset;
};

TEST(CameraControlTest, CameraAnglesAnimIsZeroOnceTheClipHasRunPast99Percent) {
    // The limit is exclusive: 0.99 itself keeps the angles. Time counts runs of the clip, so 1.5
    // is past its end and resets as well.
    const AnimCase cases[] = {{0.5f, false}, {0.99f, false}, {0.995f, true}, {1.5f, true}};
    for (const AnimCase& c : cases) {
        SCOPED_TRACE(c.normalizedTime);
        CameraRig rig({.animator = true});
        rig.install();
        rig.seconds(1.5);
        rig.animator->normalizedTime = c.normalizedTime;
        // Values are put in just before the frame, so the check shows what that one update did
        // with them.
        rig.camera->CameraAnglesAnim = {1.0f, 2.0f, 3.0f};
        rig.frames(1);
        if (c.reset) {
            EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(0.0f));
        } else {
            EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(1.0f, 2.0f, 3.0f));
            // Kept offsets turn the camera: d x 1 degree of pitch this frame.
            const float pitch = signedDegrees(eulerAnglesDegrees(rig.cameraObject->node().localRotation()).x);
            EXPECT_NEAR(pitch, 75.0f / 60.0f, 0.05f);
        }
    }
}

// The rig has no TestAnimator here, so nothing reports a clip as finished and the angles must not
// be cleared.
TEST(CameraControlTest, WithoutAnAnimationControllerTheAnglesAreLeftAlone) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    rig.camera->CameraAnglesAnim = {1.0f, 0.0f, 0.0f};
    rig.frames(1);
    EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(1.0f, 0.0f, 0.0f));
}

// One way of landing, with the part of the camera's dip that the weapon has to receive.
struct DipCase {
    const char* name;
    bool aim;            ///< "Aim" held: zoomed
    bool movedAtLanding; ///< another component moved the player as it landed
    float share;         ///< gunDown / landValue
};

TEST(CameraControlTest, LandingDipsDownThenUpAndPassesItToTheWeapon) {
    const DipCase cases[] = {
        {"from the hip", false, false, 0.3f},
        {"aiming", true, false, 0.1f},
        {"moved as it landed", false, true, 0.3f},
    };
    for (const DipCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.install();
        rig.hold("Aim", c.aim);
        rig.seconds(1.0);
        ASSERT_EQ(rig.vitals->zoomed, c.aim);
        ASSERT_EQ(rig.camera->landValue, 0.0f);
        // Landing is recognised by this time changing, so it has to be read before the jump.
        const float before = rig.camera->landStartTime;
        rig.tap("Jump");
        // Gives up after 120 frames, two seconds, so a jump that never lands fails the assertion
        // below instead of hanging.
        for (int i = 0; i < 120 && rig.camera->landStartTime == before; ++i) rig.frames(1);
        ASSERT_NE(rig.camera->landStartTime, before) << "never landed";
        if (c.movedAtLanding) rig.camera->movingTime = rig.now();
        const float start = rig.camera->landStartTime;
        const float landTime = rig.camera->landTime;
        // Starting from 0 means the first value looked at must already be below 0: the dip begins
        // in the landing frame.
        float previous = 0.0f;
        float lowest = 0.0f;
        while (rig.now() < start + landTime + 0.05f) {
            const float t = rig.now() - start;
            const float value = rig.camera->landValue;
            // Times within 1e-4 s of landTime match neither branch, as rounding could put that
            // frame on either side of the end.
            if (t < landTime - 1e-4f) {
                if (t <= landTime * 0.5f) {
                    EXPECT_LT(value, previous) << "first half, at " << t;
                } else {
                    EXPECT_GT(value, previous) << "second half, at " << t;
                }
            } else if (t > landTime + 1e-4f) {
                EXPECT_EQ(value, 0.0f) << "after, at " << t;
            }
            // The share follows the aim: a dip of -0.1 gives the weapon -0.03 from the hip and
            // -0.01 while aiming. A move at landing leaves gunDown as it is and only holds back
            // the jumpOffset passed on.
            EXPECT_NEAR(rig.camera->gunDown, value * c.share, 1e-6f);
            // The landing frame itself ran before the test could note the move.
            if (!c.movedAtLanding || t > 0.0f) {
                EXPECT_EQ(rig.bob->jumpOffset, c.movedAtLanding ? 0.0f : rig.camera->gunDown);
            }
            lowest = std::min(lowest, value);
            previous = value;
            rig.frames(1);
        }
        // landAmt 1: one frame time a frame for the first half.
        EXPECT_NEAR(lowest, -landTime * 0.5f, 1.0f / 60.0f);
    }
}

// Pausing has to freeze position, follow, roll and view mode together, and resuming has to
// continue the glide from where it stopped.
TEST(CameraControlTest, AtTimeScaleZeroTheCameraStaysWhereItIs) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.5);
    // Caught mid-glide: the follow still trails a player that jumped aside, and the smoothed frame
    // time stays above 0 for a while after the pause, so only the guard keeps it still.
    rig.player->node().setPosition({2.0f, 0.0f, 1.0f});
    rig.frames(1);
    rig.engine.clock().setTimeScale(0.0);
    const glm::vec3 position = rig.cameraObject->node().position();
    const glm::vec3 pivot = rig.pivot->node().position();
    const glm::vec3 follow = rig.camera->tempLerpPos;
    // Guards the test itself: if the follow had already arrived, staying still would prove
    // nothing.
    ASSERT_GT(glm::length(follow - glm::vec3(2.0f, 0.0f, 1.0f)), 0.1f);
    // The roll, the held toggle and the mouse movement would each change the view in a running
    // frame.
    rig.cameraObject->node().setLocalRotation(eulerDegrees({0.0f, 0.0f, 10.0f}));
    rig.hold("Toggle View");
    rig.axis("Mouse X", 10.0f);
    rig.frames(30);
    EXPECT_EQ(rig.cameraObject->node().position(), position);
    EXPECT_EQ(rig.pivot->node().position(), pivot);
    EXPECT_EQ(rig.camera->tempLerpPos, follow);
    EXPECT_FALSE(rig.camera->thirdPersonActive);
    EXPECT_NEAR(signedDegrees(eulerAnglesDegrees(rig.cameraObject->node().localRotation()).z), 10.0f, 1e-3f);

    // Inputs are released before time runs again, so only the unfinished glide is left to act.
    rig.hold("Toggle View", false);
    rig.axis("Mouse X", 0.0f);
    rig.engine.clock().setTimeScale(1.0);
    rig.seconds(0.5);
    expectNear(rig.camera->tempLerpPos, {2.0f, 0.0f, 1.0f}, 1e-2f);
}

TEST(CameraControlTest, AnIncompleteRigLeavesTheCameraAloneWithOneWarning) {
    CameraRig rig;
    // The fixture has already filled this field, so it is emptied between building and installing.
    rig.camera->playerObj = nullptr;
    rig.install();
    const glm::vec3 start = rig.cameraObject->node().position();
    rig.seconds(0.5);
    EXPECT_EQ(rig.cameraObject->node().position(), start);
    // Half a second is 30 frames; a count of 1 shows that the warning is not repeated in each of
    // them.
    int warnings = 0;
    for (const auto& line : rig.engine.log().lines())
        if (line.text.find("player rig is incomplete") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace qf
