// The NPC side of the kit's damage: the receiver's 65 % rule and death, body-part zones, the
// NPC's attack reaching the player vitals' damage entry, and the player's shot reaching the NPC.
#include "NpcFixture.h"

#include "npc/DamageZone.h"
#include "npc/NpcSpawner.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

// Sends hits through the NPC's DamageReceiver and checks the health lost, whom the NPC turns on
// and what death shuts down; the last tests run the NPC's own attack against the player. A second
// NPC of faction 1 stands beside the first, so a hit by the player can be told from one by another
// NPC. Whether the NPC turns depends on its health before the hit, not after, which is why several
// tests first lower hitPoints to 50.
class NpcDamage : public ::testing::Test {
protected:
    void SetUp() override {
        stage.build();
        other = &stage.npc("Other", {4.0f, 0.0f, 0.0f}, 1);
        stage.install();
        stage.settle();
    }
    DamageReceiver& receiver() { return *stage.ai->CharacterDamageComponent; }
    // Names the attacker, which the receiver needs to choose a target; plain ApplyDamage leaves
    // him unknown.
    void hitBy(float amount, SceneObject& attacker) { receiver().ApplyDamageBy(amount, &attacker); }

    NpcStage stage;
    AI* other = nullptr;
};

TEST_F(NpcDamage, EveryHitNotesItsTime) {
    receiver().ApplyDamage(1.0f);
    EXPECT_FLOAT_EQ(stage.ai->attackedTime, stage.now());
    EXPECT_FLOAT_EQ(receiver().hitPoints, 99.0f);
}

TEST_F(NpcDamage, OnlyAHitArrivingBelowSixtyFivePercentTurnsTheNpc) {
    AI& npc = *stage.ai;
    // Even a friendly NPC turns on the player. The playerAttacked flag checked below is what later
    // lets CanSeeTarget see him despite faction 1.
    npc.factionNum = 1;
    hitBy(40.0f, *stage.player); // 100 -> 60: arrived at full health
    EXPECT_FALSE(npc.damaged);
    EXPECT_FALSE(npc.playerAttacked);
    hitBy(10.0f, *stage.player); // arrives at 60 %
    EXPECT_TRUE(npc.damaged);
    EXPECT_TRUE(npc.playerAttacked);
    EXPECT_EQ(npc.target.get(), &stage.player->node());
    EXPECT_FLOAT_EQ(npc.targetEyeHeight, 0.45f);
    // The player is no NPC, so a target's AI component must not be left over beside him.
    EXPECT_FALSE(npc.TargetAIComponent);
}

TEST_F(NpcDamage, NoTurnForFriendlyFireIgnoredAnUnknownAttackerAnExplosionOrWhenHunting) {
    AI& npc = *stage.ai;
    // Half health is under the 65 % limit, so health can't be the reason why the NPC doesn't turn.
    receiver().hitPoints = 50.0f;
    npc.ignoreFriendlyFire = true;
    hitBy(1.0f, *stage.player);
    receiver().ApplyDamage(1.0f);
    receiver().ApplyDamageFrom(1.0f, {.attacker = stage.player, .explosion = true});
    EXPECT_FALSE(npc.damaged);
    // Lifted so that hunting alone has to hold the NPC back in the last hit.
    npc.ignoreFriendlyFire = false;
    npc.huntPlayer = true;
    hitBy(1.0f, *stage.player);
    EXPECT_FALSE(npc.damaged);
    EXPECT_FLOAT_EQ(npc.attackedTime, stage.now()) << "each still counts as a hit";
}

TEST_F(NpcDamage, ThePlayersHitFromBehindACalmNpcCountsDouble) {
    // CanSeeTarget normally writes this flag. The sums are 100 - 10 = 90 for the other NPC, 90 - 2
    // × 10 = 70 for the player from behind, and 70 - 10 = 60 once the flag is down.
    stage.ai->playerIsBehind = true;
    hitBy(10.0f, other->object());
    EXPECT_FLOAT_EQ(receiver().hitPoints, 90.0f) << "another NPC's hit is no sneak hit";
    hitBy(10.0f, *stage.player);
    EXPECT_FLOAT_EQ(receiver().hitPoints, 70.0f);
    stage.ai->playerIsBehind = false;
    hitBy(10.0f, *stage.player);
    EXPECT_FLOAT_EQ(receiver().hitPoints, 60.0f);
}

TEST_F(NpcDamage, AnNpcOfAnotherFactionBecomesTheTarget) {
    AI& npc = *stage.ai;
    receiver().hitPoints = 50.0f;
    hitBy(5.0f, other->object());
    EXPECT_TRUE(npc.damaged);
    // The AI component and the node are set as a pair, and CanSeeTarget drops them as a pair when
    // that NPC is disabled.
    EXPECT_EQ(npc.TargetAIComponent.get(), other);
    EXPECT_EQ(npc.target.get(), &other->node());
    EXPECT_FLOAT_EQ(npc.targetEyeHeight, other->eyeHeight);
}

TEST_F(NpcDamage, DeathTakesTheNpcOutOfEverything) {
    SceneObject& spawnerObject = stage.make("Spawner");
    auto& spawner = spawnerObject.addComponent<NpcSpawner>();
    AI& npc = *stage.ai;
    // The link goes both ways: through this pointer the dying NPC finds the spawner whose list it
    // has to leave.
    npc.NPCSpawnerComponent = &spawner;
    spawner.spawnedNPCs.push_back(&npc);
    // Gives the agent somewhere to go, so that being stopped afterwards is an effect of death.
    npc.TravelToPoint({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(npc.isRoutineRunning("StandWatch"));
    receiver().ApplyDamage(150.0f);
    EXPECT_TRUE(receiver().dead);
    EXPECT_EQ(stage.registry->Npcs.size(), 1u);
    EXPECT_EQ(stage.registry->Npcs[0].get(), other);
    EXPECT_TRUE(spawner.spawnedNPCs.empty());
    EXPECT_TRUE(npc.agent->isStopped());
    EXPECT_FALSE(npc.isRoutineRunning("StandWatch"));
    EXPECT_FALSE(npc.isRoutineRunning("PlayFootSteps"));
    EXPECT_FALSE(npc.enabled());
    EXPECT_TRUE(stage.engine.log().contains(LogLevel::Debug, "npc: Neighbour died"));
    stage.seconds(1.0);
    // The up vector's y is 1 for a standing body and 0 for one lying flat.
    EXPECT_LT(npc.node().up().y, 0.1f) << "his body lies on the ground";
    receiver().ApplyDamage(10.0f);
    EXPECT_LE(receiver().hitPoints, 0.0f) << "the dead take no more hits";
}

TEST_F(NpcDamage, AZoneScalesTheHitAndAHeadZoneIsAHeadshot) {
    // The zone is handed no receiver; being a child of the NPC is what ties it to him.
    SceneObject& head = stage.make("Head", &stage.ai->object());
    auto& zone = head.addComponent<DamageZone>();
    zone.damageScale = 3.0f;
    zone.isHead = true;
    zone.ApplyDamageFrom(10.0f, {.attacker = stage.player});
    // 10 × 3 = 30 off 100. The head flag adds nothing to the damage and shows only in the log.
    EXPECT_FLOAT_EQ(receiver().hitPoints, 70.0f);
    EXPECT_TRUE(stage.engine.log().contains(LogLevel::Debug, "npc: headshot on Neighbour"));
}

TEST_F(NpcDamage, ThePlayersShotReachesTheNpcAsHisHit) {
    // Face the NPC from 10 m: the player stands north of it, so turn him round to look south.
    stage.look->yaw = 180.0f;
    stage.seconds(1.0);
    // Below 65 %, so the shot both turns the NPC and takes its 25 points, from 50 to 25.
    receiver().hitPoints = 50.0f;
    stage.pistol->Fire();
    EXPECT_FLOAT_EQ(receiver().hitPoints, 25.0f);
    EXPECT_TRUE(stage.ai->playerAttacked) << "hurt by the player below 65 %";
}

// The grab lands on the player within reach, through the vitals' damage entry and its hooks.
struct GrabStage {
    explicit GrabStage(float distance, bool wall = false) {
        stage.build({0.0f, 0.0f, distance});
        if (wall) stage.wall({0.0f, 1.0f, distance / 2.0f}, {4.0f, 3.0f, 0.1f});
        stage.install();
        stage.settle();
        // Counts the hits that arrive at the vitals. The hook captures this, so a GrabStage must
        // stay where it was built.
        stage.vitals->addDamageHook([this](float) { ++hooked; });
        AI& ai = *stage.ai;
        // Fire is called without a sight test before it, so the target, its eye height and the
        // last seen position are filled in by hand.
        ai.target = &stage.player->node();
        ai.targetEyeHeight = ai.playerAimHeight();
        ai.lastVisibleTargetPosition = ai.playerAimPoint();
    }
    bool grab() { return stage.ai->NPCAttackComponent->Fire(); }

    NpcStage stage;
    int hooked = 0;
};

TEST(NpcAttackReach, AGrabWithinReachHitsThePlayer) {
    GrabStage g(1.5f);
    EXPECT_TRUE(g.grab());
    EXPECT_EQ(g.hooked, 1);
    EXPECT_EQ(g.stage.ai->NPCAttackComponent->lastHit.get(), g.stage.player);
    EXPECT_LT(g.stage.vitals->health, 100.0f);
}

TEST(NpcAttackReach, AGrabAtTheLeanPointIsAGrabAtThePlayer) {
    GrabStage g(1.2f);
    // The target is now a different node from the player's own, and the grab must still count as
    // one at him.
    g.stage.ai->target = &g.stage.leanPoint->node();
    g.stage.ai->lastVisibleTargetPosition = g.stage.player->node().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(g.grab());
    EXPECT_EQ(g.hooked, 1);
}

TEST(NpcAttackReach, BeyondReachOrThroughAWallItMisses) {
    for (bool wall : {false, true}) {
        // The wall case keeps the 1.5 m at which a grab lands in the open, so the wall alone stops
        // it; the other case has nothing in between and fails on its 4 m.
        GrabStage g(wall ? 1.5f : 4.0f, wall);
        EXPECT_FALSE(g.grab()) << (wall ? "wall" : "far");
        EXPECT_EQ(g.hooked, 0);
        EXPECT_FLOAT_EQ(g.stage.vitals->health, 100.0f);
        EXPECT_FALSE(g.stage.ai->NPCAttackComponent->lastHit);
    }
}

} // namespace
} // namespace qf
