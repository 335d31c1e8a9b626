// Aim and bob, and the camera animation carrier: when the player is zoomed, the bob amounts that
// follow the gait, the weapon between hip and sights, its drift against the look, and the carrier's
// head-bob cycle that runs with the distance walked and fades when the walk stops.
#include "WeaponRigFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

using test::WeaponRig;

// Runs a complete weapon rig through virtual buttons and axes and reads back the zoom flag, the
// bob amounts, the weapon's pose and the camera carrier's animation. The tables build a new rig
// for each row, so nothing carries over between cases; the other tests follow one rig through a
// change and, mostly, back to rest. Settings are changed before the rig is installed, and time is
// stepped after an input before its effect is read, since many of these values ease towards their
// targets.
struct AimCase {
    const char* name;
    bool aim;
    bool justSwitched; ///< the weapon was drawn a moment ago
    bool bat;          ///< the bat, which cannot aim
    bool sprint;
    bool offhandThrow;
    bool inputOff; ///< the input controller switched off (game over)
    bool zoomed;
};

TEST(BobTest, ThePlayerIsZoomedWhileAimingAReadyWeaponThatCanAim) {
    const AimCase cases[] = {
        {"aiming", true, false, false, false, false, false, true},
        {"not aiming", false, false, false, false, false, false, false},
        {"aiming a weapon just drawn", true, true, false, false, false, false, false},
        {"aiming the bat", true, false, true, false, false, false, false},
        {"aiming while sprinting", true, false, false, true, false, false, false},
        {"aiming during an off-hand throw", true, false, false, false, true, false, false},
        {"aiming with the input switched off", true, false, false, false, false, true, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.install();
        rig.frames(1);
        // The bat is chosen before the one-second wait, so it is no longer freshly drawn when Aim
        // is held and the refusal must come from the bat itself.
        if (c.bat) rig.weapons->SelectWeapon(1);
        rig.seconds(1.0);
        // Switching away and back after the wait makes weapon 0 newly drawn again, with no time
        // stepped for it to become ready.
        if (c.justSwitched) {
            rig.weapons->SelectWeapon(1);
            rig.weapons->SelectWeapon(0);
        }
        // The sprint button needs forward movement with it, and the body gets 0.3 s to reach that
        // state.
        if (c.sprint) {
            rig.hold("Sprint");
            rig.axis("Vertical", 1.0f);
            rig.seconds(0.3);
        }
        if (c.offhandThrow) rig.weapons->StartOffhandThrow();
        if (c.inputOff) rig.input->setEnabled(false);
        // Aim comes last, when the condition under test is already in place, so a single frame
        // shows whether it blocks the zoom.
        rig.hold("Aim", c.aim);
        rig.frames(1);
        EXPECT_EQ(rig.vitals->zoomed, c.zoomed);
    }
}

struct GaitCase {
    const char* name;
    bool walk;
    bool sprint;
    bool aim;
    // Reads the expected amount from the rig's own component, so the cases stay valid when its
    // settings are retuned.
    glm::vec2 (*pos)(const AimAndBob&);
};

TEST(BobTest, TheBobAmountsFollowWalkingSprintingAndAiming) {
    // Standing expects the walking amounts. The stillness at rest comes from elsewhere: the
    // carrier's weight falls to zero when the walk stops.
    const GaitCase cases[] = {
        {"standing", false, false, false, [](const AimAndBob& b) { return b.walkPosBob; }},
        {"walking", true, false, false, [](const AimAndBob& b) { return b.walkPosBob; }},
        {"sprinting", true, true, false, [](const AimAndBob& b) { return b.sprintPosBob; }},
        {"aiming", false, false, true, [](const AimAndBob& b) { return b.zoomPosBob; }},
    };
    for (const GaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.install();
        rig.seconds(0.5);
        if (c.walk) rig.axis("Vertical", 1.0f);
        rig.hold("Sprint", c.sprint);
        rig.hold("Aim", c.aim);
        rig.seconds(1.5);
        const glm::vec2 want = c.pos(*rig.bob);
        EXPECT_NEAR(rig.bob->camPosBobAmt.x, want.x, 1e-4f);
        EXPECT_NEAR(rig.bob->camPosBobAmt.y, want.y, 1e-4f);
        const glm::vec3 angles = c.sprint ? rig.bob->sprintAngleBob
                                 : c.aim  ? rig.bob->zoomAngleBob
                                          : rig.bob->walkAngleBob;
        EXPECT_NEAR(glm::length(rig.bob->camAngleBobAmt - angles), 0.0f, 1e-3f);
    }
}

TEST(BobTest, TheWeaponMovesFromTheHipToTheSightsAndBack) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(1.0);
    const glm::vec3 hip = rig.pistol->node().localPosition();
    EXPECT_NEAR(glm::length(hip - rig.bob->hipPosition), 0.0f, 1e-4f);
    rig.hold("Aim");
    // Three frames catch the weapon partway; the half second after them is enough to finish the
    // move.
    rig.frames(3);
    EXPECT_GT(rig.bob->aimAmt, 0.0f);
    EXPECT_LT(rig.bob->aimAmt, 1.0f) << "it eases into the sights";
    rig.seconds(0.5);
    EXPECT_NEAR(glm::length(rig.pistol->node().localPosition() - rig.bob->aimPosition), 0.0f, 1e-4f);
    rig.hold("Aim", false);
    rig.seconds(0.5);
    EXPECT_NEAR(glm::length(rig.pistol->node().localPosition() - rig.bob->hipPosition), 0.0f, 1e-4f);
    // The offset is added to the weapon's height directly, without easing, so one frame is enough
    // to see it.
    rig.bob->jumpOffset = -0.05f; // the camera's landing dip
    rig.frames(1);
    EXPECT_NEAR(rig.pistol->node().localPosition().y, rig.bob->hipPosition.y - 0.05f, 1e-4f);
}

TEST(BobTest, TheWeaponDriftsAgainstATurnAndSettlesBack) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(1.0);
    rig.axis("Mouse X", 30.0f);
    rig.seconds(0.5);
    EXPECT_LT(rig.bob->side, -0.02f) << "a turn right leaves it to the left";
    // The turn goes on for half a second, and the drift must stay within maxOffset however much
    // look input has come in.
    EXPECT_GE(rig.bob->side, -rig.bob->maxOffset);
    rig.axis("Mouse X", 0.0f);
    rig.axis("Mouse Y", 10.0f);
    rig.frames(5);
    EXPECT_LT(rig.bob->raise, 0.0f) << "looking up leaves it low";
    rig.axis("Mouse Y", 0.0f);
    rig.seconds(1.5);
    EXPECT_NEAR(rig.bob->side, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.bob->raise, 0.0f, 1e-4f);
}

TEST(BobTest, TheCarrierBobsOnceEveryStepCycleWalkedAndFadesWhenTheWalkStops) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(0.5);
    EXPECT_EQ(rig.carrier->camPosAnim, glm::vec3(0.0f));
    rig.axis("Vertical", 1.0f);
    float walked = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    glm::vec3 last = rig.feet();
    for (int i = 0; i < 120; ++i) {
        rig.frames(1);
        const glm::vec3 at = rig.feet();
        // Only steps taken while moving on the ground are summed, horizontally, to give a distance
        // independent of the carrier's own count.
        if (rig.body->moving && rig.body->grounded) walked += std::hypot(at.x - last.x, at.z - last.z);
        last = at;
        // The first 61 frames are left out, so that the weight has time to rise before the
        // extremes are taken.
        if (i > 60) {
            low = std::min(low, rig.carrier->camPosAnim.y);
            high = std::max(high, rig.carrier->camPosAnim.y);
        }
    }
    EXPECT_NEAR(rig.carrier->bobWeight, 1.0f, 1e-6f);
    EXPECT_LT(low, -0.9f);
    EXPECT_GT(high, 0.9f);
    // One step cycle is a full turn of 2 pi, and whole turns are dropped: 2.5 cycles walked would
    // leave a phase of pi.
    const float phase = std::fmod(6.2831853f * walked / rig.carrier->stepCycle, 6.2831853f);
    // Sine and cosine are compared instead of the phases, because one phase just under 2 pi and
    // another just above 0 are nearly the same point of the cycle.
    EXPECT_NEAR(std::cos(rig.carrier->bobPhase), std::cos(phase), 1e-2f);
    EXPECT_NEAR(std::sin(rig.carrier->bobPhase), std::sin(phase), 1e-2f);
    rig.axis("Vertical", 0.0f);
    rig.seconds(1.0);
    // The weight has to arrive at exactly zero, which leaves the camera with no residual offset.
    EXPECT_EQ(rig.carrier->bobWeight, 0.0f);
    EXPECT_EQ(rig.carrier->camPosAnim, glm::vec3(0.0f));
    EXPECT_EQ(rig.carrier->camAngleAnim, glm::vec3(0.0f));
}

TEST(SwayTest, TheHolderLagsATurnWithinMaxSwayAndCatchesUp) {
    WeaponRig rig;
    rig.buildWeaponRig();
    // With the idle motion at zero, the holder's shift from its base comes from the lag alone.
    rig.sway->idleSway = 0.0f;
    rig.install();
    rig.seconds(1.0);
    const glm::vec3 base = rig.holder->node().localPosition();
    rig.axis("Mouse X", 40.0f);
    rig.seconds(1.0);
    EXPECT_NEAR(rig.sway->localSide, -rig.sway->maxSway, 1e-3f) << "held at the bound";
    EXPECT_NEAR(rig.holder->node().localPosition().x, base.x + rig.sway->localSide, 1e-6f);
    rig.axis("Mouse X", 0.0f);
    rig.seconds(2.0);
    EXPECT_NEAR(rig.holder->node().localPosition().x, base.x, 1e-4f);
}

TEST(SwayTest, StandingStillTheWeaponsBreathe) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.frames(1);
    const float base = rig.holder->node().localPosition().y;
    float low = base;
    float high = base;
    for (int i = 0; i < 300; ++i) {
        rig.frames(1);
        low = std::min(low, rig.holder->node().localPosition().y);
        high = std::max(high, rig.holder->node().localPosition().y);
    }
    // The swing goes idleSway to either side of its middle, hence twice that from lowest to
    // highest. The run must be long enough to meet both ends.
    EXPECT_NEAR(high - low, 2.0f * rig.sway->idleSway, 2e-4f);
}

} // namespace
} // namespace qf
