// The weapon behaviour and the player's weapon set: a shot's ray reaches what it hits through the
// damage interface (never the shooter), pellets and their spread, readiness after a switch and during an
// off-hand throw, semi-automatic and automatic fire, the melee swing's delay, and which weapon is drawn.
#include "WeaponRigFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/BreakableObject.h"
#include "platform/physics/LayerMask.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::WeaponRig;

/// A pane in front of the eye (the eye is at (0, 1.6, 0) looking along +z).
BreakableObject& pane(WeaponRig& rig, float z, float health = 1000.0f) {
    // The box sits at eye height, so a level ray along +z meets its centre. The health is set high
    // so that a test can read the damage dealt as the drop from the starting value.
    SceneObject& o = rig.box("Pane", {0.0f, 1.6f, z}, {2.0f, 2.0f, 0.1f});
    auto& breakable = o.addComponent<BreakableObject>();
    breakable.health = health;
    return breakable;
}

struct ShotCase {
    const char* name;
    float paneZ;
    float range;
    // The test's hit mask leaves out layer 12 alone, so layer 0 can be hit and layer 12 cannot.
    int paneLayer;
    bool wallFirst;   ///< a plain wall (nothing hittable) in front of the pane
    bool shieldFirst; ///< a solid part of the player itself in front of the eye
    bool damaged;
};

// Each row varies one thing between the eye and the pane: distance, layer, a wall, or the player's
// own collider. The shot is fired through the real input path, and the pane's health then tells
// whether the ray arrived.
TEST(WeaponBehaviourTest, AShotDamagesTheFirstThingItMeetsThroughTheDamageInterface) {
    const ShotCase cases[] = {
        {"a pane in range", 5.0f, 100.0f, 0, false, false, true},
        {"a pane beyond the range", 5.0f, 3.0f, 0, false, false, false},
        {"a pane behind a wall", 5.0f, 100.0f, 0, true, false, false},
        {"a pane on a layer the shot ignores", 5.0f, 100.0f, 12, false, false, false},
        {"the shooter's own collider is passed through", 5.0f, 100.0f, 0, false, true, true},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row keeps time, health and pistol settings from leaking into the next
        // one.
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.pistol->range = c.range;
        // The complement sets every bit except the one for layer 12; the cast is needed because
        // hitMask is a plain int.
        rig.pistol->hitMask = static_cast<int>(~LayerMask::of(12));
        BreakableObject& target = pane(rig, c.paneZ);
        target.object().setLayer(c.paneLayer);
        // The wall has no BreakableObject and stands at z = 3, between the eye and the pane at z =
        // 5. The ray must end there instead of looking further for something it can damage.
        if (c.wallFirst) rig.box("Wall", {0.0f, 1.6f, 3.0f}, {2.0f, 2.0f, 0.1f});
        if (c.shieldFirst) {
            // As a child of the player at eye height, 0.6 m ahead, this collider is the first one
            // on the ray's path. The ray has to skip it for belonging to the shooter and go on to
            // the pane.
            SceneObject& shield = rig.make("Shield", rig.player);
            shield.node().setLocalPosition({0.0f, 1.6f, 0.6f});
            shield.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.05f});
        }
        rig.install();
        // A freshly drawn weapon refuses to fire until it is ready, so the wait comes before the
        // tap.
        rig.seconds(1.0);
        rig.tap("Fire");
        // This is checked in the rows without damage too: it proves that a shot was taken, so
        // unchanged health there means the ray was stopped and not that the trigger did nothing.
        EXPECT_NEAR(rig.pistol->shootStartTime, rig.now(), 1e-6f);
        EXPECT_EQ(target.health, c.damaged ? 1000.0f - rig.pistol->damage : 1000.0f);
        EXPECT_EQ(rig.vitals->health, rig.vitals->maxHealth) << "never the shooter";
    }
}

TEST(WeaponBehaviourTest, AShotKicksTheViewUpAndSounds) {
    WeaponRig rig;
    rig.buildWeaponRig();
    auto& sound = rig.pistol->object().addComponent<AudioSource>();
    sound.clip = {"audio/shot.wav"};
    rig.install();
    rig.seconds(1.0);
    // Counting before the shot leaves out earlier plays, and the same number serves below as the
    // starting point for playsSince.
    const std::size_t plays = rig.engine.service<AudioSystem>().playCount();
    rig.tap("Fire");
    // Only the bounds are checked: some upward kick, no more than recoilUp. The sideways kick may
    // go either way, hence the absolute value.
    EXPECT_GT(rig.look->recoilY, 0.0f);
    EXPECT_LE(rig.look->recoilY, rig.pistol->recoilUp);
    EXPECT_LE(std::abs(rig.look->recoilX), rig.pistol->recoilSide);
    // This has to be an ASSERT, since front() on an empty list in the next check would be
    // undefined behaviour.
    ASSERT_EQ(rig.engine.service<AudioSystem>().playCount(), plays + 1);
    EXPECT_EQ(rig.engine.service<AudioSystem>().playsSince(plays).front().clip, "audio/shot.wav");
}

struct FireCase {
    const char* name;
    bool automatic;
    double holdSeconds;
    int shots;
};

// With a 0.25 s interval the automatic pistol fires at 0, 0.25, 0.5 and 0.75 s of the hold, which
// makes four shots; a fifth would be due at 1.0 s, when the button is let go.
TEST(WeaponBehaviourTest, HoldingFireRepeatsOnlyForAnAutomaticWeaponAtItsInterval) {
    const FireCase cases[] = {
        {"semi-automatic: one shot a press", false, 1.0, 1},
        {"automatic: a shot every 0.25 s", true, 1.0, 4},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.pistol->automatic = c.automatic;
        // At one point of damage a shot, the health the pane loses is the number of shots.
        rig.pistol->damage = 1.0f;
        BreakableObject& target = pane(rig, 5.0f);
        rig.install();
        rig.seconds(1.0);
        rig.hold("Fire");
        rig.frames(static_cast<int>(c.holdSeconds * 60.0) - 1); // held for exactly holdSeconds
        rig.hold("Fire", false);
        // The release needs a frame of its own to be noticed, and releaseTime is expected to be
        // that frame's time.
        rig.frames(1);
        EXPECT_EQ(1000.0f - target.health, static_cast<float>(c.shots));
        EXPECT_NEAR(rig.pistol->releaseTime, rig.now(), 1e-6f);
    }
}

// The pane stands once inside and once outside the bat's reach. Nothing may be damaged before the
// delay has passed, and afterwards only the near pane may be.
TEST(WeaponBehaviourTest, AMeleeSwingLandsAfterItsDelayWithinItsReach) {
    for (float z : {1.2f, 2.0f}) {
        SCOPED_TRACE(z);
        WeaponRig rig;
        rig.buildWeaponRig();
        BreakableObject& target = pane(rig, z);
        rig.install();
        rig.frames(1);
        // Index 1 is the bat. The second that follows gets it past the time in which a newly drawn
        // weapon cannot fire.
        rig.weapons->SelectWeapon(1);
        rig.seconds(1.0);
        rig.tap("Fire");
        const float swung = rig.now();
        // The loop runs a frame only if that frame still ends before the landing time, so the
        // health check inside holds for every frame it runs. The 1e-4 margin keeps float rounding
        // from letting in one frame too many.
        while (rig.now() + 1.0f / 60.0f < swung + rig.bat->meleeSwingDelay - 1e-4f) {
            rig.frames(1);
            ASSERT_EQ(target.health, 1000.0f) << "before the swing lands";
        }
        // One frame reaches the landing time; the second allows for rounding that puts the landing
        // a frame later.
        rig.frames(2);
        EXPECT_EQ(target.health, z < rig.bat->range ? 1000.0f - rig.bat->damage : 1000.0f);
    }
}

TEST(WeaponBehaviourTest, AWeaponFiresOnlyOnceReadyAfterTheSwitchAndNotDuringAnOffhandThrow) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(1.0);
    EXPECT_TRUE(rig.pistol->isReady());
    // Selecting the weapon already in hand changes nothing, so the test goes to the bat and back.
    // The pistol is current again, but its readiness has started over.
    rig.weapons->SelectWeapon(1);
    rig.weapons->SelectWeapon(0);
    EXPECT_FALSE(rig.pistol->isReady());
    EXPECT_FALSE(rig.pistol->Fire());
    rig.seconds(0.5);
    EXPECT_TRUE(rig.pistol->Fire());
    // No time has passed since the successful shot above, so this refusal comes from the shot
    // interval and not from readiness.
    EXPECT_FALSE(rig.pistol->Fire()) << "within the shot interval";
    // This wait outlasts the shot interval. Without it the refusal during the throw could be put
    // down to the previous shot.
    rig.seconds(0.5);
    rig.tap("Grenade");
    EXPECT_TRUE(rig.weapons->offhandThrowActive);
    EXPECT_FALSE(rig.pistol->Fire());
    rig.seconds(rig.weapons->offhandThrowTime);
    EXPECT_FALSE(rig.weapons->offhandThrowActive);
    EXPECT_TRUE(rig.pistol->Fire());
}

// The start time identifies a throw: if the held button triggered another one, offhandThrowStart
// would move.
TEST(WeaponBehaviourTest, HoldingGrenadeThrowsOncePerPress) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(0.5);
    rig.hold("Grenade");
    rig.frames(1);
    const float first = rig.weapons->offhandThrowStart;
    // This is long enough for the first throw to end while the button stays down, so a repeat
    // would have had time to begin.
    rig.seconds(1.5);
    EXPECT_FALSE(rig.weapons->offhandThrowActive);
    EXPECT_EQ(rig.weapons->offhandThrowStart, first);
    // A frame must see the button up before the tap can count as a new press.
    rig.hold("Grenade", false);
    rig.frames(1);
    rig.tap("Grenade");
    EXPECT_TRUE(rig.weapons->offhandThrowActive);
    EXPECT_GT(rig.weapons->offhandThrowStart, first);
}

struct DrawCase {
    const char* name;
    // An index into the set's order, which is the child order unless weaponOrder is given.
    int firstWeapon;
    bool reversedOrder; ///< weaponOrder given in the scene as [Bat, Pistol]
    const char* drawn;
    bool warns;
};

TEST(WeaponSetTest, TheFirstWeaponIsDrawnAtStartAndTheOthersPutAway) {
    const DrawCase cases[] = {
        {"children in order, first 0", 0, false, "Pistol", false},
        {"children in order, first 1", 1, false, "Bat", false},
        {"a listed order", 0, true, "Bat", false},
        {"a first weapon the set lacks", 5, false, "Pistol", true},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.weapons->firstWeapon = c.firstWeapon;
        // With the list [Bat, Pistol], index 0 now means the bat, although the pistol is still the
        // first child.
        if (c.reversedOrder) rig.weapons->weaponOrder = {rig.bat, rig.pistol};
        rig.install();
        rig.frames(1);
        WeaponBehaviour* current = rig.weapons->CurrentWeaponBehaviour();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->object().name, c.drawn);
        EXPECT_TRUE(current->object().activeSelf());
        WeaponBehaviour* other = current == rig.pistol ? rig.bat : rig.pistol;
        EXPECT_FALSE(other->object().activeSelf());
        // Index 5 does not exist, so the set falls back to its first weapon and logs the index.
        // Comparing with the flag also demands that the valid rows log no such warning.
        EXPECT_EQ(rig.engine.log().contains(LogLevel::Warning, "firstWeapon 5"), c.warns);
    }
}

TEST(WeaponSetTest, SelectingAWeaponDrawsItAndNotesTheTime) {
    WeaponRig rig;
    rig.buildWeaponRig();
    rig.install();
    rig.seconds(1.0);
    rig.weapons->SelectWeapon(1);
    EXPECT_EQ(rig.weapons->currentWeapon, 1);
    EXPECT_NEAR(rig.weapons->switchTime, rig.now(), 1e-6f);
    EXPECT_TRUE(rig.bat->object().activeSelf());
    EXPECT_FALSE(rig.pistol->object().activeSelf());
    const float drawn = rig.weapons->switchTime;
    // Time has to move on here; otherwise a switchTime wrongly noted again would equal the old one
    // and go unseen.
    rig.frames(5);
    rig.weapons->SelectWeapon(1);
    // Index 7 lies outside the set of two, so it must leave the bat in hand.
    rig.weapons->SelectWeapon(7);
    EXPECT_EQ(rig.weapons->switchTime, drawn) << "the current weapon or none: nothing changes";
    EXPECT_EQ(rig.weapons->currentWeapon, 1);
}

TEST(WeaponBehaviourTest, PelletsEachLandAndSpreadKeepsThemWithinItsCone) {
    // The bounds follow from the cone: 5 m * tan(6 degrees) is about 0.53 m. That fits inside a
    // half width of 0.6 m, so all 8 pellets must land, but it is ten times a half width of 0.05 m,
    // so at least one is expected to miss.
    struct Case {
        const char* name;
        float spread;   ///< degrees
        float paneZ;    ///< m ahead of the eye
        float paneHalf; ///< m: half the pane's width and height
        int hitsAtLeast;
        int hitsAtMost;
    } cases[] = {
        {"no spread: every pellet on a small pane dead ahead", 0.0f, 5.0f, 0.05f, 8, 8},
        {"6 degrees at 5 m stray at most 0.53 m: all on a 1.2 m pane", 6.0f, 5.0f, 0.6f, 8, 8},
        {"6 degrees at 5 m: a 0.1 m pane misses some", 6.0f, 5.0f, 0.05f, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.buildWeaponRig();
        rig.pistol->pellets = 8;
        rig.pistol->spread = c.spread;
        SceneObject& o = rig.box("Pane", {0.0f, 1.6f, c.paneZ}, {2 * c.paneHalf, 2 * c.paneHalf, 0.1f});
        auto& target = o.addComponent<BreakableObject>();
        target.health = 1000.0f;
        rig.install();
        rig.seconds(1.0);
        rig.tap("Fire");
        // Each pellet takes the full damage, so the health lost divided by the damage is the hit
        // count. Adding 0.5 before the cast rounds to the nearest whole number instead of cutting
        // a 7.9999 down to 7.
        const int hits = static_cast<int>((1000.0f - target.health) / rig.pistol->damage + 0.5f);
        EXPECT_GE(hits, c.hitsAtLeast);
        EXPECT_LE(hits, c.hitsAtMost);
    }
}

} // namespace
} // namespace qf
