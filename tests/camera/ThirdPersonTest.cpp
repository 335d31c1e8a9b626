// The camera's third-person view, frame by frame at 1/60 s: the toggle and its tap window, holding
// for the orbit, the zoom and its bounds, the entry distances, the orbit and pivot modes, the
// line-of-sight cast with its tag rule and its lag bound, the scope rule and the return into the
// head. ClampAngle's examples close the file.
#include "CameraRigFixture.h"

#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::CameraRig;
using test::CameraRigOptions;

// Input name that the rig holds, taps and releases in the tests below, and which the mode table
// also uses as its button.
constexpr const char* kToggle = "Toggle View";

// One press of the toggle: the view it starts from, how long it is held and the view expected once
// things have settled. The rows with 29 and 31 frames lie on either side of the 30-frame tap
// window (0.5 s), so a change to the window's length shows up in one of them.
struct ToggleCase {
    const char* name;
    bool startInThirdPerson;
    bool allowFirstPerson;
    int holdFrames;        ///< frames the toggle is held; 0: pressed and released between two frames
    bool thirdPersonAfter; ///< a second later
};

TEST(ThirdPersonTest, TheToggleEntersAtOnceAndATapWithinTheWindowReturns) {
    const ToggleCase cases[] = {
        {"press in first person enters; its release does not toggle back", false, true, 1, true},
        {"long press in first person enters too", false, true, 40, true},
        {"tap in third person returns", true, true, 1, false},
        {"tap in one frame in third person returns", true, true, 0, false},
        {"tap within 30 frame times returns", true, true, 29, false},
        {"tap in third person stays without allowFirstPerson", true, false, 1, true},
        {"hold past the window in third person stays", true, true, 31, true},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->allowFirstPerson = c.allowFirstPerson;
        rig.install();
        // A second in first person before the press, so that nothing left over from the start
        // counts toward the toggle.
        rig.seconds(1.0);
        if (c.startInThirdPerson) rig.enterThirdPerson(1.0);
        // Guards the row's premise: without it a failed entry would let the "tap returns" rows
        // pass for the wrong reason.
        ASSERT_EQ(rig.camera->thirdPersonActive, c.startInThirdPerson);
        rig.hold(kToggle);
        // With 0 frames both edges fall between two updates, so the camera has to find the press
        // and the release in the same frame.
        if (c.holdFrames == 0) {
            rig.hold(kToggle, false);
            rig.frames(1);
        } else {
            // The press frame runs apart from the rest so that entry can be checked before any
            // release. A row of 29 thus runs 1 + 28 frames, and a row of 1 runs no more and
            // releases straight away.
            rig.frames(1);
            if (!c.startInThirdPerson) {
                EXPECT_TRUE(rig.camera->thirdPersonActive) << "on the press itself";
            }
            rig.frames(c.holdFrames - 1);
            rig.hold(kToggle, false);
        }
        // The return eases over several frames, so the outcome is read a second later, when
        // tpSwitching must have ended and the look must agree with the camera about the view.
        rig.seconds(1.0);
        EXPECT_EQ(rig.camera->thirdPersonActive, c.thirdPersonAfter);
        EXPECT_FALSE(rig.camera->tpSwitching);
        EXPECT_EQ(rig.look->thirdPerson, c.thirdPersonAfter);
    }
}

// The same entry step that works elsewhere must leave the view alone here, because
// allowThirdPerson is off before the rig is installed.
TEST(ThirdPersonTest, TheToggleIsIgnoredWithoutAllowThirdPerson) {
    CameraRig rig;
    rig.camera->allowThirdPerson = false;
    rig.install();
    rig.seconds(1.0);
    rig.enterThirdPerson();
    EXPECT_FALSE(rig.camera->thirdPersonActive);
}

// The same hold is run with and without aim, because aiming takes precedence: the toggle held for
// the same 14 frames must not start the orbit then.
TEST(ThirdPersonTest, HoldingTheToggleForMoreThanAFifthOfASecondOrbitsUntilReleased) {
    for (bool aiming : {false, true}) {
        SCOPED_TRACE(aiming ? "aiming" : "from the hip");
        CameraRig rig;
        rig.install();
        rig.seconds(1.0);
        rig.enterThirdPerson(1.0);
        rig.hold("Aim", aiming);
        rig.frames(2);
        ASSERT_EQ(rig.vitals->zoomed, aiming);
        rig.hold(kToggle);
        // 12 frames at 1/60 s are exactly 0.2 s, and the limit has to be exceeded, not just
        // reached. Two more frames make about 0.233 s, which leaves a frame to spare for rounding
        // in the summed time.
        rig.frames(12); // 0.2 s: not yet
        EXPECT_FALSE(rig.camera->rotating);
        rig.frames(2);
        EXPECT_EQ(rig.camera->rotating, !aiming);
        rig.hold(kToggle, false);
        rig.frames(1);
        EXPECT_FALSE(rig.camera->rotating);
        // Read one frame after the release, so it says only that the view does not drop at once.
        // Fourteen held frames are still shorter than the tap window in the first test, and a
        // return takes several frames to finish.
        EXPECT_TRUE(rig.camera->thirdPersonActive);
    }
}

struct ZoomCase {
    const char* name;
    bool holdToggle; ///< rotating: the zoom axis acts only then
    float axis;      ///< "Mouse Scroll Wheel", positive zooms in
    int frames;
    float zoom; ///< zoomDistance after
};

// A notch of 0.1 for one frame takes the distance from 6.5 to 6.0, which is 5 units for each unit
// of axis. At that rate a full axis over three frames asks for 15 units, far past either bound, so
// those rows must end exactly on 1.45 and 10.
TEST(ThirdPersonTest, ZoomActsOnlyWhileOrbitingAndStaysWithinItsBounds) {
    const ZoomCase cases[] = {
        {"one notch in", true, 0.1f, 1, 6.0f},
        {"far in stops at minZoom", true, 1.0f, 3, 1.45f},
        {"far out stops at maxZoom", true, -1.0f, 3, 10.0f},
        {"not orbiting: no zoom", false, 1.0f, 3, 6.5f},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.install();
        rig.seconds(1.0);
        rig.enterThirdPerson(1.0);
        ASSERT_NEAR(rig.camera->zoomDistance, 6.5f, 1e-5f);
        rig.hold(kToggle, c.holdToggle);
        // 15 frames are 0.25 s, just past the 0.2 s hold that starts the orbit. The row without
        // the toggle waits as long, so the two differ only in the button.
        rig.frames(15);
        ASSERT_EQ(rig.camera->rotating, c.holdToggle);
        rig.axis("Mouse Scroll Wheel", c.axis);
        rig.frames(c.frames);
        rig.axis("Mouse Scroll Wheel", 0.0f);
        EXPECT_NEAR(rig.camera->zoomDistance, c.zoom, 1e-5f);
        // With the axis back at zero the distance must hold still. A zoom that kept gliding after
        // the wheel stopped would fail here.
        rig.frames(5);
        EXPECT_NEAR(rig.camera->zoomDistance, c.zoom, 1e-5f);
    }
}

// Aiming saves the wanted distance in previousZoomDist before anything replaces it, and the
// release puts it back. With a swing delay of 0.25 s the state is entered just the same, but two
// frames (0.033 s) later the distance is still 6.5; with no delay it is already 1.45.
TEST(ThirdPersonTest, AimingZoomsToMinZoomOnceTheWeaponIsReadyAndRestoresTheDistanceAfter) {
    for (float swing : {0.0f, 0.25f}) {
        SCOPED_TRACE(swing == 0.0f ? "a gun" : "a melee weapon");
        CameraRig rig;
        // A non-zero swing delay is what makes the rig's weapon count as a melee weapon here.
        rig.pistol->meleeSwingDelay = swing;
        rig.install();
        rig.seconds(1.0);
        rig.enterThirdPerson(1.0);
        rig.hold("Aim");
        rig.frames(2);
        EXPECT_TRUE(rig.camera->zoomState);
        EXPECT_NEAR(rig.camera->previousZoomDist, 6.5f, 1e-5f);
        EXPECT_NEAR(rig.camera->zoomDistance, swing == 0.0f ? 1.45f : 6.5f, 1e-5f);
        rig.hold("Aim", false);
        rig.frames(2);
        EXPECT_FALSE(rig.camera->zoomState);
        EXPECT_NEAR(rig.camera->zoomDistance, 6.5f, 1e-5f);
    }
}

// The wanted distance jumps to 6.5 on entry, while the distance in use starts close to the head
// and eases outward. Sprinting starts it closer still, at 0.30 instead of 0.45.
TEST(ThirdPersonTest, EnteringStartsTheDistanceNearTheHeadAndTheWantedDistanceAt65PercentOfMaxZoom) {
    for (bool sprinting : {false, true}) {
        SCOPED_TRACE(sprinting ? "sprinting" : "standing");
        CameraRig rig;
        rig.install();
        rig.seconds(1.0);
        if (sprinting) {
            rig.hold("Sprint");
            rig.axis("Vertical", 1.0f);
            rig.seconds(0.5);
            // The sprint has to be under way before the tap, since the entry distance is chosen on
            // the frame of the press.
            ASSERT_TRUE(rig.body->sprinting);
        }
        // Tapped directly so that the checks see the entry frame itself; any further frames would
        // ease the distance on and the expected value would no longer hold.
        rig.tap(kToggle);
        const CameraControl& c = *rig.camera;
        EXPECT_TRUE(c.tpState);
        EXPECT_NEAR(c.zoomDistance, 6.5f, 1e-5f);
        // The entry value, eased toward the wanted distance once in the same frame.
        const float entry = sprinting ? 0.65f - 0.35f : 0.65f - 0.2f;
        // At a steady 1/60 s the ease is 0.15, so standing gives 0.45 + 6.05 * 0.15 = 1.3575 and
        // sprinting 0.30 + 6.2 * 0.15 = 1.23. The factor comes from the engine's clock, so that
        // the expectation follows the frame time that was really used.
        const float ease = static_cast<float>(rig.engine.clock().smoothDeltaTime()) * 9.0f;
        EXPECT_NEAR(c.smoothedDistance, entry + (6.5f - entry) * ease, 1e-4f);
        EXPECT_FALSE(rig.sway->enabled());
        EXPECT_TRUE(rig.look->thirdPerson);
    }
}

TEST(ThirdPersonTest, TheCameraSettlesBehindTheShoulderAtTheZoomDistance) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    // Three seconds let the easing die out: at 0.15 a frame less than a thousandth of the gap is
    // left after about 45 frames, well inside the tolerances below.
    rig.enterThirdPerson(3.0);
    const CameraControl& c = *rig.camera;
    EXPECT_NEAR(c.smoothedDistance, 6.5f, 1e-3f);
    const glm::vec3 at = rig.cameraObject->node().position();
    // Behind (-z), shifted right by the shoulder offset, at the shoulder height.
    EXPECT_NEAR(at.z, -6.5f, 1e-2f);
    EXPECT_NEAR(at.x, -c.offset.x, 1e-2f);
    EXPECT_NEAR(at.y, c.offset.y, 1e-2f);
    // The view stays parallel to the player's facing instead of turning in toward the head, which
    // is what keeps the player off centre by the shoulder offset.
    EXPECT_NEAR(glm::length(rig.cameraObject->node().forward() - glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-3f);
}

// One input held while the view is in third person, and which object then has to carry the
// distance: the camera itself in orbit mode, the look pivot in pivot mode.
struct ModeCase {
    const char* name;
    bool constantLooking;
    const char* axis;   ///< set to 1 while looking, or none
    const char* button; ///< held while looking, or none
    bool orbit;         ///< orbit mode (the camera moves) rather than pivot mode
};

// angleState is true in pivot mode, hence the negation below. The look's idleOrbit and the
// camera's idleRotating have to change along with it, or the two components would disagree about
// who turns the view. The last two rows show that constantLooking rules out the orbit of mere
// idleness but not the one asked for with the toggle.
TEST(ThirdPersonTest, IdlenessOrHoldingTheToggleOrbitsAndAnyActionHandsTheOrbitToThePivot) {
    const ModeCase cases[] = {
        {"fully idle", false, nullptr, nullptr, true},
        {"walking", false, "Vertical", nullptr, false},
        {"strafing", false, "Horizontal", nullptr, false},
        {"fire held", false, nullptr, "Fire", false},
        {"grenade held", false, nullptr, "Grenade", false},
        {"aiming", false, nullptr, "Aim", false},
        {"idle with constantLooking", true, nullptr, nullptr, false},
        {"holding the toggle with constantLooking", true, nullptr, kToggle, true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->constantLooking = c.constantLooking;
        rig.install();
        rig.seconds(1.0);
        rig.enterThirdPerson(0.5);
        // The input starts only after half a second of standing in third person, so the action
        // rows go through the change from orbit to pivot and do not simply enter in pivot mode.
        if (c.axis) rig.axis(c.axis, 1.0f);
        if (c.button) rig.hold(c.button);
        rig.seconds(0.5);
        const CameraControl& cam = *rig.camera;
        EXPECT_EQ(!cam.angleState, c.orbit);
        EXPECT_EQ(rig.look->idleOrbit, c.orbit);
        EXPECT_EQ(cam.idleRotating, c.orbit);
        // The moved object sits at the orbit distance from the follow point.
        const Node& moved = c.orbit ? rig.cameraObject->node() : rig.pivot->node();
        // currentDistance is the line-of-sight correction, zero or negative, so adding it shortens
        // the eased distance: 6.5 with a correction of -4.4 would leave 2.1. Built from the
        // camera's own fields after the frame, the expected point holds however far the easing has
        // come, which allows the tight tolerance.
        const glm::vec3 expected = cam.camPos + cam.direction * (cam.currentDistance + cam.smoothedDistance) +
                                   rig.player->node().up() * cam.offsetAmt.y;
        EXPECT_NEAR(glm::length(moved.position() - expected), 0.0f, 1e-4f);
    }
}

TEST(ThirdPersonTest, LookingAroundWhileIdleOrbitsTheCameraAndLeavesThePlayerFacing) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    rig.enterThirdPerson(0.5);
    const glm::vec3 facing = rig.player->node().forward();
    // 30 frames at 3 units give 90 degrees, so one unit of axis is one degree a frame.
    rig.axis("Mouse X", 3.0f); // 90 degrees over half a second
    rig.frames(30);
    rig.axis("Mouse X", 0.0f);
    // The camera follows the angles with a lag, so it gets two seconds to arrive before its place
    // is compared.
    rig.seconds(2.0);
    EXPECT_NEAR(glm::length(rig.player->node().forward() - facing), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.camera->horizontal, 90.0f, 1e-2f);
    // Orbited a quarter turn: now off the player's left (-x), looking along +x.
    const glm::vec3 at = rig.cameraObject->node().position();
    EXPECT_NEAR(at.x, -6.5f, 0.05f);
    EXPECT_NEAR(glm::length(rig.cameraObject->node().forward() - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-2f);
}

// One object put in the path of the cast, with the property that should make it count or be passed
// over.
struct SightCase {
    const char* name;
    const char* tag;
    int layer;
    bool trigger;
    float wallZ;  ///< centre of the wall in front of the cast, or 0 for no wall
    float result; ///< AdjustLineOfSight
};

// The result is a correction to add to the wanted distance: zero leaves it alone and a negative
// value pulls the camera in. For the wall it is -4.4, so 6.5 becomes 2.1, half a unit short of the
// hit at 2.6. The wall at -8 has its face at 7.9, where the sphere would touch at 7.6, beyond the
// 6.5 that matters.
TEST(ThirdPersonTest, TheLineOfSightPullsInForSceneryButNotForUsableOrNoHitMarkObjects) {
    // From (5, 1.5, 0) along -z, zoomDistance 6.5: a wall whose face is 2.9 m away meets the 0.3 m
    // sphere at 2.6 m; the camera is to stop 0.5 m before it: 2.6 - 6.5 - 0.5.
    const SightCase cases[] = {
        {"a wall", "Untagged", 0, false, -3.0f, 2.6f - 6.5f - 0.5f},
        {"a usable object", "Usable", 0, false, -3.0f, 0.0f},
        {"an object marked NoHitMark", "NoHitMark", 0, false, -3.0f, 0.0f},
        {"a wall on a layer outside clipMask", "Untagged", CameraRig::playerLayer, false, -3.0f, 0.0f},
        {"a trigger zone", "Untagged", 0, true, -3.0f, 0.0f},
        {"a wall beyond the zoom distance", "Untagged", 0, false, -8.0f, 0.0f},
        {"nothing", "Untagged", 0, false, 0.0f, 0.0f},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        // Zero stands for "no wall", so a row cannot ask for a wall centred at z = 0.
        if (c.wallZ != 0.0f) {
            SceneObject& wall = rig.box("Wall", {5.0f, 1.5f, c.wallZ}, {4.0f, 3.0f, 0.2f});
            wall.tag = c.tag;
            wall.setLayer(c.layer);
            wall.component<BoxCollider>()->setTrigger(c.trigger);
        }
        rig.install();
        rig.frames(2);
        // The rig stays in first person here, so the test itself supplies the wanted distance that
        // the correction is measured against.
        rig.camera->zoomDistance = 6.5f;
        EXPECT_NEAR(rig.camera->AdjustLineOfSight({5.0f, 1.5f, 0.0f}, {0.0f, 0.0f, -1.0f}), c.result, 1e-3f);
    }
}

// The wall appears in a single frame behind a settled camera, the hardest case for the easing:
// starting from zero, an unbounded ease would leave the camera behind the wall for several frames.
// The bound closes most of the gap at once and the easing does the remaining half unit.
TEST(ThirdPersonTest,
     AWallBehindThePlayerPullsTheCameraInFrontOfItWithTheCorrectionNeverLaggingMoreThanHalfAUnit) {
    CameraRig rig;
    SceneObject& wall = rig.box("Wall", {0.0f, 1.5f, -3.0f}, {6.0f, 4.0f, 0.2f});
    // Switched off while the camera moves out, so that it first settles at full distance with no
    // correction.
    wall.setActive(false);
    rig.install();
    rig.seconds(1.0);
    rig.enterThirdPerson(3.0);
    ASSERT_NEAR(rig.camera->currentDistance, 0.0f, 1e-4f);
    wall.setActive(true);
    for (int i = 0; i < 90; ++i) {
        rig.frames(1);
        const CameraControl& c = *rig.camera;
        // Both values are negative once the wall stands, so lagging means being greater than the
        // target. With a target of -4.4 the correction in use may be no higher than -3.9.
        ASSERT_LE(c.currentDistance, c.targetDistance + 0.5f + 1e-5f) << "frame " << i;
        if (i == 0) {
            EXPECT_LT(c.targetDistance, -3.0f);
            EXPECT_NEAR(c.currentDistance, c.targetDistance + 0.5f, 1e-5f) << "held by the bound at once";
        }
    }
    // Settled at the cast's correction: the camera stops short of the wall's face (z = -2.9).
    EXPECT_NEAR(rig.camera->currentDistance, rig.camera->targetDistance, 1e-3f);
    // The margin of 0.3 is the radius of the cast sphere, so the camera's centre keeps at least
    // that far in front of the face.
    EXPECT_GT(rig.cameraObject->node().position().z, -2.9f + 0.3f);
    // The way back out is left to the easing: when the target returns to 0 a correction of about
    // -4 already lies below the bound, which therefore does not act.
    wall.setActive(false);
    rig.seconds(2.0);
    EXPECT_NEAR(rig.camera->targetDistance, 0.0f, 1e-6f);
    EXPECT_NEAR(rig.camera->currentDistance, 0.0f, 1e-3f);
}

// tpScopeState remembers that the scope, not the player's toggle, left third person, so that the
// end of the aim brings the view back. The ordinary weapon goes through the same steps and must
// never leave the view or set that state.
TEST(ThirdPersonTest, AimingWithAZoomToFirstPersonWeaponDropsToFirstPersonUntilTheAimEnds) {
    for (bool zoomToFirstPerson : {true, false}) {
        SCOPED_TRACE(zoomToFirstPerson ? "scoped weapon" : "ordinary weapon");
        CameraRig rig;
        rig.pistol->zoomToFirstPerson = zoomToFirstPerson;
        rig.install();
        rig.seconds(1.0);
        rig.enterThirdPerson(1.0);
        rig.hold("Aim");
        rig.frames(1);
        EXPECT_EQ(rig.camera->thirdPersonActive, !zoomToFirstPerson);
        EXPECT_EQ(rig.camera->tpScopeState, zoomToFirstPerson);
        if (zoomToFirstPerson) {
            EXPECT_FALSE(rig.camera->tpState) << "the return step ran at once";
            EXPECT_FALSE(rig.look->thirdPerson);
        }
        rig.hold("Aim", false);
        // One frame is enough for re-entry, with no new press of the toggle.
        rig.frames(1);
        EXPECT_TRUE(rig.camera->thirdPersonActive);
        EXPECT_FALSE(rig.camera->tpScopeState);
        EXPECT_TRUE(rig.camera->tpState);
    }
}

// The return has three stages, checked in turn: it starts on the release of the tap, eases the
// camera in until thirdPersonActive falls, and hands over to the look one frame later. Yaw and
// pitch must survive the handover, or the view would jump.
TEST(ThirdPersonTest, TheReturnMovesIntoTheHeadAndHandsTheViewBackToTheLook) {
    CameraRig rig({.model = true});
    rig.install();
    rig.seconds(1.0);
    rig.enterThirdPerson(1.0);
    // Both axes are moved first so that neither angle is zero. With untouched angles a handover
    // that lost them would still pass.
    rig.axis("Mouse X", 1.0f);
    rig.axis("Mouse Y", 1.0f);
    rig.frames(20);
    rig.axis("Mouse X", 0.0f);
    rig.axis("Mouse Y", 0.0f);
    rig.frames(1);
    EXPECT_TRUE(rig.modelBody->activeSelf()) << "the body shows in third person";
    rig.tap(kToggle);
    rig.frames(1); // the release
    ASSERT_TRUE(rig.camera->tpSwitching);
    int frames = 0;
    // Stepping frame by frame stops on the very frame where the view changes, before the handover.
    // The cap of 120 frames, two seconds, turns a return that never ends into a failure instead of
    // a hang.
    while (rig.camera->thirdPersonActive && frames < 120) {
        rig.frames(1);
        ++frames;
    }
    ASSERT_FALSE(rig.camera->thirdPersonActive) << "never got back";
    const CameraControl& c = *rig.camera;
    EXPECT_TRUE(c.tpState) << "the return step comes on the next frame";
    EXPECT_FALSE(c.tpSwitching);
    // Compared for exact equality: easing alone would leave a small remainder, so the distances
    // have to be set to zero when the return ends.
    EXPECT_EQ(c.smoothedDistance, 0.0f);
    EXPECT_EQ(c.zoomDistance, 0.0f);
    EXPECT_NEAR(rig.model->switchTime, rig.now(), 1e-6f);
    // Copied before the next frame, because c refers to the live camera, whose angles may change
    // during the handover.
    const float yaw = c.horizontal;
    const float pitch = c.vertical;
    rig.frames(1);
    EXPECT_FALSE(c.tpState);
    EXPECT_FALSE(rig.look->thirdPerson);
    EXPECT_TRUE(rig.look->enabled());
    EXPECT_TRUE(rig.sway->enabled());
    EXPECT_EQ(rig.sway->localSide, 0.0f);
    EXPECT_FALSE(rig.modelBody->activeSelf()) << "the body hides in first person";
    // Compared as an angle, so that yaws a whole turn apart count as equal.
    EXPECT_NEAR(deltaAngle(rig.look->yaw, yaw), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.look->pitch, pitch, 1e-3f);
    EXPECT_NEAR(glm::length(rig.cameraObject->node().position() - c.camPos), 0.0f, 1e-4f);
    // The view looks where the orbit looked.
    const glm::vec3 forward = rig.cameraObject->node().forward();
    // The pitch is negated because positive pitch looks up, while a positive turn about x tips the
    // +z axis down.
    const glm::vec3 orbit = eulerDegrees({-pitch, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::length(forward - orbit), 0.0f, 2e-2f);
}

TEST(ThirdPersonTest, AtTimeScaleZeroTheOrbitStaysPut) {
    CameraRig rig;
    rig.install();
    rig.seconds(1.0);
    // After 0.2 s the distance is still on its way out. A camera that had already settled would
    // stay put whether or not the pause worked.
    rig.enterThirdPerson(0.2); // still easing out
    rig.engine.clock().setTimeScale(0.0);
    const glm::vec3 at = rig.cameraObject->node().position();
    const float distance = rig.camera->smoothedDistance;
    // A tap that would start the return at normal speed must have no effect during the pause, and
    // the exact comparisons below allow no creeping over 30 frames.
    rig.tap(kToggle);
    rig.frames(30);
    EXPECT_EQ(rig.cameraObject->node().position(), at);
    EXPECT_EQ(rig.camera->smoothedDistance, distance);
    EXPECT_FALSE(rig.camera->tpSwitching);
}

// The hands have to stay with the player when the camera moves away, and again when the look pivot
// does, so both modes are checked with the same three conditions.
TEST(ThirdPersonTest, TheHandRigStaysAtThePlayersEyeWhileTheCameraOrbitsBehind) {
    CameraRig rig;
    SceneObject& hands = rig.make("HandRig", rig.player);
    SceneObject& anchor = rig.make("HandAnchor", &hands);
    // This offset is about 0.61 long. The check below allows 0.75, which covers it plus the 0.05
    // granted to the rig itself.
    anchor.node().setLocalPosition({-0.25f, -0.25f, 0.5f});
    rig.camera->handRig = &hands;
    rig.install();
    rig.seconds(1.0);
    // Worked out anew on each call, since the player walks during the test.
    auto eye = [&] { return rig.player->node().position() + glm::vec3(0.0f, 1.6f, 0.0f); };
    auto expectOnTheView = [&] {
        EXPECT_LT(glm::length(hands.node().position() - eye()), 0.05f);
        EXPECT_LT(glm::length(anchor.node().position() - eye()), 0.75f) << "the anchor stays at hand";
        // A quaternion dot product of 0.9999 lets the two rotations differ by about 1.6 degrees.
        EXPECT_GT(glm::dot(hands.node().rotation(), rig.cameraObject->node().rotation()), 0.9999f)
            << "turned with the view";
    };
    // First person: the hands are where the camera is, as if they hung under it.
    EXPECT_LT(glm::length(hands.node().position() - rig.cameraObject->node().position()), 1e-5f);

    rig.enterThirdPerson(2.0);
    ASSERT_TRUE(rig.camera->thirdPersonActive);
    ASSERT_FALSE(rig.camera->angleState) << "standing still: the camera orbits on its own";
    EXPECT_GT(glm::length(rig.cameraObject->node().position() - eye()), 3.0f);
    expectOnTheView();

    // Walking hands the orbit to the look pivot, which the camera then carries away too.
    rig.axis("Vertical", 1.0f);
    rig.seconds(1.0);
    ASSERT_TRUE(rig.camera->angleState);
    // Shows that the pivot really has moved off; otherwise hands that hung under it would pass the
    // check that follows.
    EXPECT_GT(glm::length(rig.pivot->node().position() - eye()), 3.0f);
    expectOnTheView();
    rig.axis("Vertical", 0.0f);
}

struct ClampCase {
    float angle;
    float min;
    float max;
    float result;
};

// Whole turns are removed first and only then is the range applied: 725 loses two turns and gives
// 5, and -400 becomes -40, which -25 then limits. Keeping the sign means that -370 gives -10 and
// not 350, which a range of -25 to 85 would send to the wrong end.
TEST(ClampAngleTest, WrapsBy360KeepingTheSignThenClamps) {
    const ClampCase cases[] = {
        {370.0f, -360.0f, 360.0f, 10.0f},   {100.0f, -25.0f, 85.0f, 85.0f},
        {-370.0f, -360.0f, 360.0f, -10.0f}, {725.0f, -360.0f, 360.0f, 5.0f},
        {-30.0f, -25.0f, 85.0f, -25.0f},    {720.0f, -360.0f, 360.0f, 0.0f},
        {40.0f, -25.0f, 85.0f, 40.0f},      {-400.0f, -25.0f, 85.0f, -25.0f},
    };
    for (const ClampCase& c : cases) {
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.result)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

} // namespace
} // namespace qf
