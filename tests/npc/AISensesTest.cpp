// The NPC agent's senses on the small stage: spawn grace, the hidden player, hearing a shot, the
// blind spot behind a calm NPC, walls on the sight ray's layers and off them, range, leaning and
// lost NPC targets. CanSeeTarget is called directly, with his routines stopped, so that only the
// call under test changes what he knows.
#include "NpcFixture.h"

#include "platform/kit/PlayerVitals.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

// Each test puts an NPC and its target in a known state, calls CanSeeTarget or SearchTarget
// directly and reads back the fields the call wrote. stageWith covers the usual case, an NPC that
// already has the player as its target. Tests about gaining a target, or about several variants,
// build a stage of their own instead, because target, timeout and the hearing flags carry over
// from one call to the next. Layout and tuning belong between build and install; anything relative
// to the current time is set after the stage has settled.
class AISenses : public ::testing::Test {
protected:
    /// The stage with the player `distance` m north of the NPC (in front of it), or south
    /// (behind it) for a negative distance.
    void stageWith(float distance, void (*extra)(NpcStage&) = nullptr) {
        // The player goes in first, then extra adds walls or changes tuning fields, and install
        // starts the components. A later change to attackRange would miss the set-up, which copies
        // it into attackRangeAmt.
        stage.build({0.0f, 0.0f, distance});
        if (extra) extra(stage);
        stage.install();
        // Stopped before the target is assigned below, so no routine is left to replace it.
        stage.ai->stopAllRoutines();
        stage.settle();
        // Target and eye height belong together: 0.45 m goes with the player's body, as hearing a
        // shot also sets it, and 0 with the lean point. Changing one without the other would aim
        // at the wrong height.
        ai().target = &stage.player->node();
        ai().targetEyeHeight = ai().playerAimHeight();
    }
    AI& ai() { return *stage.ai; }
    float now() { return stage.now(); }
    void see() { ai().CanSeeTarget(); }

    NpcStage stage;
};

TEST_F(AISenses, APlayerInPlainViewIsSeen) {
    stageWith(10.0f);
    see();
    EXPECT_TRUE(ai().targetVisible);
    EXPECT_FALSE(ai().sightBlocked);
    // The distance runs along the slanted line from eye to aim point, not along the ground: the
    // heights differ by 1.6 - 0.45 = 1.15 m, and the root of 10² + 1.15² is about 10.07.
    EXPECT_NEAR(ai().targetDistance, glm::distance(ai().eyePoint(), ai().playerAimPoint()), 1e-4f);
    EXPECT_NEAR(ai().targetDistance, 10.07f, 0.02f) << "eye 1.6 m up, aim 0.45 m up, 10 m apart";
    EXPECT_EQ(ai().attackHit.object.get(), stage.player) << "the ray met his capsule";
    EXPECT_FALSE(ai().pursueTarget);
}

TEST_F(AISenses, TheFirstSecondAfterASpawnChangesNothing) {
    stageWith(10.0f);
    // Spawning again restarts the grace. The two checks, at 0.9 s and at 0.9 + 0.15 = 1.05 s, lie
    // on either side of its end.
    ai().SpawnNPC();
    stage.seconds(0.9);
    see();
    EXPECT_FALSE(ai().targetVisible) << "still within the grace";
    // A distance still at 0 shows that the call returned before it measured anything, not merely
    // that sight failed.
    EXPECT_FLOAT_EQ(ai().targetDistance, 0.0f);
    stage.seconds(0.15);
    see();
    EXPECT_TRUE(ai().targetVisible);
}

TEST_F(AISenses, AHiddenPlayerBlanksHearingAndSightButKeepsTheTarget) {
    stageWith(10.0f);
    see();
    // Raised by hand so that the call with the player hidden has a hearing flag to clear; the call
    // before it supplied targetVisible.
    ai().heardPlayer = true;
    stage.vitals->invisible = true;
    see();
    EXPECT_FALSE(ai().targetVisible || ai().heardPlayer || ai().heardTarget);
    // Because the target survives, the next call after he reappears can see him again without
    // having to find him first.
    EXPECT_EQ(ai().target.get(), &stage.player->node());
    stage.vitals->invisible = false;
    see();
    EXPECT_TRUE(ai().targetVisible);
}

TEST_F(AISenses, AnUnsilencedShotIsHeardUnlessThePlayerDroppedSomethingLately) {
    struct Case {
        const char* what;
        // Seconds between the drop and the call. The weapon check below puts the limit at 2.5 s,
        // so 2 falls inside it and 10 well outside.
        float dropAgo;
        bool silent;
        bool heard;
    };
    for (Case c : {Case{"plain shot", 10.0f, false, true}, Case{"2 s after a drop", 2.0f, false, false},
                   Case{"silenced", 10.0f, true, false}}) {
        SCOPED_TRACE(c.what);
        NpcStage s;
        s.build({0.0f, 0.0f, 20.0f});
        s.install();
        s.ai->stopAllRoutines();
        // Long enough to pass the one-second spawn grace, during which CanSeeTarget would change
        // nothing. The target must still be empty afterwards, as listening is for an NPC without
        // one.
        s.seconds(2.6);
        AI& npc = *s.ai;
        ASSERT_FALSE(npc.target);
        s.pistol->silentShots = c.silent;
        s.pistol->shootStartTime = s.now() - 0.5f;
        s.body->dropTime = s.now() - c.dropAgo;
        npc.CanSeeTarget();
        EXPECT_EQ(npc.heardPlayer, c.heard);
        // The silenced case expects the pistol here too: the weapon is noted first, and its
        // silentShots then keeps the shot from being heard.
        EXPECT_EQ(npc.WeaponBehaviorComponent.get(), c.dropAgo > 2.5f ? s.pistol : nullptr)
            << "the current weapon is noted once drop time, range and target allow listening";
        if (c.heard) {
            EXPECT_EQ(npc.target.get(), &s.player->node());
            EXPECT_FLOAT_EQ(npc.targetEyeHeight, 0.45f);
            // Hearing leaves the NPC alert for 6 s, and an alert NPC has no blind spot behind it.
            EXPECT_FLOAT_EQ(npc.timeout, s.now() + 6.0f);
            EXPECT_FALSE(npc.targetVisible) << "no sight test in the call that hears";
        } else {
            EXPECT_FALSE(npc.target);
        }
    }
}

TEST_F(AISenses, AShotBeyondListenRangeOrOfAFriendIsNotHeard) {
    // Each pass leaves a single reason not to hear a shot from 20 m: faction 1 has a range of 30
    // m, so friendship decides, while faction 2 has 15 m, so distance does.
    for (int faction : {1, 2}) {
        NpcStage s;
        s.build({0.0f, 0.0f, 20.0f});
        s.ai->factionNum = faction;
        s.ai->listenRange = faction == 1 ? 30.0f : 15.0f;
        s.install();
        s.ai->stopAllRoutines();
        s.seconds(2.6);
        s.pistol->shootStartTime = s.now() - 0.5f;
        s.ai->CanSeeTarget();
        EXPECT_FALSE(s.ai->heardPlayer) << "faction " << faction;
    }
}

// Behind a calm NPC (dot product -1 here) the player is not seen, unless he sprints, the NPC was
// hurt within 6 s, or it is still alert.
TEST_F(AISenses, TheBlindSpotBehindACalmNpcAndItsThreeExceptions) {
    struct Case {
        const char* what;
        void (*set)(NpcStage&);
        bool seen;
    };
    // The two hurt cases, 5 s and 7 s, lie on either side of the 6 s limit. An alert NPC is one
    // whose timeout is still ahead of the clock.
    const Case cases[] = {
        {"calm", [](NpcStage&) {}, false},
        {"sprinting", [](NpcStage& s) { s.body->sprinting = true; }, true},
        {"hurt 5 s ago", [](NpcStage& s) { s.ai->attackedTime = s.now() - 5.0f; }, true},
        {"hurt 7 s ago", [](NpcStage& s) { s.ai->attackedTime = s.now() - 7.0f; }, false},
        {"alert", [](NpcStage& s) { s.ai->timeout = s.now() + 3.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NpcStage s;
        s.build({0.0f, 0.0f, -5.0f});
        s.install();
        s.ai->stopAllRoutines();
        s.settle();
        s.ai->target = &s.player->node();
        s.ai->targetEyeHeight = s.ai->playerAimHeight();
        // Applied after settling, since several cases store times relative to now().
        c.set(s);
        s.ai->CanSeeTarget();
        EXPECT_EQ(s.ai->targetVisible, c.seen);
        // playerIsBehind matters beyond sight: while it is set, the damage receiver doubles the
        // player's hits.
        EXPECT_EQ(s.ai->playerIsBehind, !c.seen);
        EXPECT_EQ(s.ai->sightBlocked, !c.seen);
    }
}

TEST_F(AISenses, AWallBlocksOnTheSightLayersOnly) {
    for (int layer : {0, 10, 11, 13, 20, 21, 22}) {
        SCOPED_TRACE(layer);
        NpcStage s;
        s.build();
        // Halfway between the NPC and the player 10 m north, so the sight ray has to cross it.
        s.wall({0.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 0.2f}, layer);
        s.install();
        s.ai->stopAllRoutines();
        s.settle();
        s.ai->target = &s.player->node();
        s.ai->targetEyeHeight = s.ai->playerAimHeight();
        s.ai->CanSeeTarget();
        // These five layers are the bits of the searchMask that the set-up test expects: 2^0 +
        // 2^10 + 2^11 + 2^13 + 2^20 = 1059841. Layers 21 and 22 are outside it.
        const bool onMask = layer == 0 || layer == 10 || layer == 11 || layer == 13 || layer == 20;
        EXPECT_EQ(s.ai->targetVisible, !onMask);
        EXPECT_EQ(s.ai->sightBlocked, onMask);
    }
}

TEST_F(AISenses, ATriggerVolumeOnASightLayerDoesNotBlock) {
    stageWith(10.0f, [](NpcStage& s) {
        // The same wall on layer 0 blocks when solid, so the trigger flag alone makes the
        // difference.
        s.wall({0.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 0.2f}, 0).component<BoxCollider>()->setTrigger(true);
    });
    see();
    EXPECT_TRUE(ai().targetVisible) << "a task zone is invisible";
}

TEST_F(AISenses, ATargetBeyondRangeIsNeverVisible) {
    stageWith(10.0f, [](NpcStage& s) { s.ai->attackRange = 9.0f; });
    see();
    EXPECT_FALSE(ai().targetVisible);
    EXPECT_TRUE(ai().sightBlocked);
    EXPECT_TRUE(ai().hits.empty()) << "no ray is cast";
}

TEST_F(AISenses, LeaningOutAfterHurtingTheNpcMakesTheLeanPointTheTarget) {
    stageWith(10.0f);
    // A recent hit is what lets a lean count; without one the next test expects the target to stay
    // on the body.
    ai().attackedTime = now() - 1.0f;
    stage.axis("Lean", 1.0f); // 0.4 m to the right: clear of his own capsule
    stage.seconds(0.5);
    see();
    EXPECT_EQ(ai().target.get(), &stage.leanPoint->node());
    EXPECT_FLOAT_EQ(ai().targetEyeHeight, 0.0f);
    EXPECT_TRUE(ai().pursueTarget) << "seen";
    stage.axis("Lean", 0.0f);
    stage.seconds(0.5);
    see();
    EXPECT_EQ(ai().target.get(), &stage.player->node()) << "back to the body";
    EXPECT_FLOAT_EQ(ai().targetEyeHeight, 0.45f);
    EXPECT_FALSE(ai().pursueTarget);
}

TEST_F(AISenses, LeaningOfACalmNpcsTargetOrWithinTwoMetresStaysOnTheBody) {
    stageWith(10.0f);
    // Written straight into the body, with no frame run before the call that reads it.
    stage.body->leanAmt = 0.8f;
    see();
    EXPECT_EQ(ai().target.get(), &stage.player->node()) << "not hurt, not heard";

    NpcStage near;
    near.build({0.0f, 0.0f, 1.0f});
    near.install();
    near.settle();
    // Starting from the lean point means the call has to switch the target back, not just leave it
    // alone.
    near.ai->target = &near.leanPoint->node();
    near.body->leanAmt = 0.8f;
    near.ai->CanSeeTarget();
    EXPECT_EQ(near.ai->target.get(), &near.player->node());
}

TEST_F(AISenses, ADisabledOrDeactivatedNpcTargetIsDropped) {
    for (bool deactivate : {false, true}) {
        NpcStage s;
        s.build();
        AI& other = s.npc("Other", {3.0f, 0.0f, 6.0f}, 1);
        s.install();
        s.ai->stopAllRoutines();
        s.settle();
        s.ai->TargetAIComponent = &other;
        s.ai->target = &other.node();
        s.ai->heardTarget = true;
        // Deactivating the object and disabling only its AI are separate states, and either one
        // must make the NPC let go, even though the target's node still exists.
        if (deactivate) {
            other.object().setActive(false);
        } else {
            other.setEnabled(false);
        }
        s.ai->CanSeeTarget();
        EXPECT_FALSE(s.ai->target);
        EXPECT_FALSE(s.ai->TargetAIComponent);
        EXPECT_FALSE(s.ai->heardTarget);
        EXPECT_FALSE(s.ai->targetVisible);
    }
}

TEST_F(AISenses, AnNpcTargetBehindAWallIsHeardWhileItAttacks) {
    NpcStage s;
    s.build({10.0f, 0.0f, 0.0f});
    AI& other = s.npc("Other", {0.0f, 0.0f, 8.0f}, 1);
    s.wall({0.0f, 1.0f, 4.0f}, {4.0f, 3.0f, 0.2f});
    s.install();
    s.settle();
    s.ai->TargetAIComponent = &other;
    s.ai->target = &other.node();
    s.ai->targetEyeHeight = other.eyeHeight;
    s.ai->CanSeeTarget();
    EXPECT_FALSE(s.ai->targetVisible);
    EXPECT_FALSE(s.ai->heardTarget);
    // Nothing else changes between the two calls: the wall still hides the other NPC, and its
    // attack time alone makes it heard.
    other.attackTime = s.now() + 1.5f;
    s.ai->CanSeeTarget();
    EXPECT_TRUE(s.ai->heardTarget);
    EXPECT_FLOAT_EQ(s.ai->timeout, s.now() + 6.0f);
}

TEST_F(AISenses, AFriendlyNpcTreatsThePlayersBodyAsBlockingUntilHurtByHim) {
    stageWith(10.0f, [](NpcStage& s) { s.ai->factionNum = 1; });
    see();
    EXPECT_FALSE(ai().targetVisible);
    // The damage receiver raises this flag when the player's hit turns the NPC. Until then his
    // capsule counts as an obstacle for faction 1.
    ai().playerAttacked = true;
    see();
    EXPECT_TRUE(ai().targetVisible);
}

TEST_F(AISenses, SearchTargetRunsToTheTargetOnlyBetweenAttacks) {
    stageWith(10.0f);
    ai().attackFinished = false;
    ai().speedAmt = 0.0f;
    ai().SearchTarget();
    EXPECT_FLOAT_EQ(ai().speedAmt, 0.0f);
    ai().attackFinished = true;
    ai().SearchTarget();
    EXPECT_FLOAT_EQ(ai().speedAmt, ai().runSpeed);
    EXPECT_NEAR(glm::distance(ai().agent->destination(), stage.feet()), 0.0f, 0.5f);
    // Without a target the same call ends the search: it clears damaged and drops the 5 s of
    // alertness that were left.
    ai().target = nullptr;
    ai().damaged = true;
    ai().timeout = now() + 5.0f;
    ai().SearchTarget();
    EXPECT_FALSE(ai().damaged);
    EXPECT_FLOAT_EQ(ai().timeout, 0.0f);
}

} // namespace
} // namespace qf
