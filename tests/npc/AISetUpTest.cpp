// The NPC agent's set-up, registration with its spawn-chance roll, and SpawnNPC's three modes.
#include "NpcFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

// Checks the state an NPC is in after its component is enabled, started or spawned: links to the
// player rig, audio sources, registration and running routines. Fields are set between build and
// install, because install already performs the set-up and the first spawn; the spawn-chance roll
// comes with the first frame after it. The running routines tell the spawn modes apart:
// StandWatch, Patrol or AttackTarget. The helper returns the audio sources in component order,
// which is the order the set-up adds them, footsteps before voice.
std::vector<AudioSource*> sourcesOf(const AI& ai) {
    std::vector<AudioSource*> out;
    for (const auto& c : ai.object().components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) out.push_back(s);
    return out;
}

TEST(AISetUp, LinksThePlayerRigAndAddsTwoQuietPositionalSources) {
    NpcStage stage;
    stage.build();
    // The volume and the range are given values of their own, so the checks below prove they were
    // copied into the footstep source and attackRangeAmt.
    stage.ai->footStepVol = 0.3f;
    stage.ai->attackRange = 12.0f;
    stage.install();
    stage.frames(1);
    const AI& ai = *stage.ai;
    EXPECT_EQ(ai.playerObj.get(), stage.player);
    EXPECT_EQ(ai.playerTransform.get(), &stage.player->node());
    EXPECT_EQ(ai.FPSWalker.get(), stage.body);
    EXPECT_EQ(ai.PlayerWeaponsComponent.get(), stage.weapons);
    EXPECT_EQ(ai.NPCRegistryComponent.get(), stage.registry);
    EXPECT_EQ(ai.NPCMgrObj.get(), stage.manager);
    EXPECT_EQ(ai.objectWithAnims.get(), &ai.node()) << "no model child: its own node";
    // As a sum of layer bits this is 2^0 + 2^10 + 2^11 + 2^13 + 2^20, the same layers on which a
    // wall blocks sight in the senses tests.
    EXPECT_EQ(ai.searchMask, 1059841);
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 12.0f);
    // Far enough back that a new NPC doesn't count as recently hurt: at time 0 the last hit would
    // be 16 s old, past the 6 s that widen its range and lift its blind spot.
    EXPECT_FLOAT_EQ(ai.attackedTime, -16.0f);
    EXPECT_EQ(ai.colliders.size(), 1u);
    EXPECT_FLOAT_EQ(ai.agent->speed, 1.0f) << "set to runSpeed, then the watch order's speedAmt";
    EXPECT_FLOAT_EQ(ai.agent->acceleration, 60.0f);
    ASSERT_EQ(stage.registry->Npcs.size(), 1u);

    const auto sources = sourcesOf(ai);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(ai.footstepsFx.get(), sources[0]);
    EXPECT_EQ(ai.vocalFx.get(), sources[1]);
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.3f);
    EXPECT_FLOAT_EQ(sources[1]->volume, 0.7f);
    EXPECT_EQ(sources[0]->category, AudioCategory::Effects);
    EXPECT_EQ(sources[1]->category, AudioCategory::Voice);
    for (const AudioSource* s : sources) {
        EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(s->dopplerLevel, 0.0f);
        EXPECT_FLOAT_EQ(s->maxDistance, 10.0f);
        EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
        EXPECT_TRUE(s->bypassEffects && s->bypassListenerEffects && s->bypassReverbZones);
        EXPECT_FALSE(s->playOnAwake);
    }
}

TEST(AISetUp, ASecondEnableRepeatsTheSetUpAndSpawnsAgainUnlessSpawned) {
    for (bool spawned : {false, true}) {
        SCOPED_TRACE(spawned ? "spawned" : "placed in the scene");
        NpcStage stage;
        stage.build();
        stage.install();
        stage.settle();
        AI& ai = *stage.ai;
        const float firstSpawn = ai.spawnTime;
        // A spawner calls SpawnNPC itself, so enabling a spawned NPC must not do it as well. The
        // flag is set after install, which leaves the first spawn the same in both passes.
        ai.spawned = spawned;
        // Any value other than -16 will do; it makes the reset on the second enable visible.
        ai.attackedTime = 3.0f;
        ai.setEnabled(false);
        // Lets the clock move on, so that a second spawn gets a later spawnTime than the first.
        stage.seconds(0.5);
        ai.setEnabled(true);
        // Enabling adds a pair and leaves the earlier pair on the object: 2 + 2 = 4.
        EXPECT_EQ(sourcesOf(ai).size(), 4u) << "two more sources";
        EXPECT_FLOAT_EQ(ai.attackedTime, -16.0f);
        if (spawned) {
            EXPECT_FLOAT_EQ(ai.spawnTime, firstSpawn);
        } else {
            EXPECT_GT(ai.spawnTime, firstSpawn);
        }
        EXPECT_EQ(stage.registry->Npcs.size(), 1u) << "registration runs once";
    }
}

// The spawn orders a run to the first waypoint; the patrol's first step, at once, makes it a walk
// (walkOnPatrol is set by default).
TEST(AISpawn, HeadsForItsFirstWaypointAndPatrols) {
    NpcStage stage;
    stage.build();
    WaypointGroup& route = stage.route({{4, 0, 0}, {4, 0, 6}, {-4, 0, 6}});
    stage.ai->waypointGroup = &route;
    // firstWaypoint counts from 1 while the waypoints vector counts from 0, so 2 selects
    // waypoints[1], at (4, 0, 6).
    stage.ai->firstWaypoint = 2;
    stage.install();
    AI& ai = *stage.ai;
    EXPECT_EQ(ai.curWayPoint.get(), route.waypoints[1].get());
    EXPECT_EQ(ai.startPosition, glm::vec3(4, 0, 6)) << "the waypoint's own position";
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed);
    EXPECT_TRUE(ai.agent->hasPath());
    EXPECT_NEAR(glm::distance(ai.agent->destination(), glm::vec3(4, 0, 6)), 0.0f, 0.2f);
    EXPECT_TRUE(ai.isRoutineRunning("Patrol"));
    EXPECT_TRUE(ai.isRoutineRunning("PlayFootSteps"));
    EXPECT_FALSE(ai.isRoutineRunning("StandWatch"));
    EXPECT_FALSE(ai.isRoutineRunning("UpdateModelYaw")) << "the model is its own node";
    EXPECT_FLOAT_EQ(ai.stepInterval, ai.walkStepTime);
}

TEST(AISpawn, AFirstWaypointOutsideTheRouteStandsWatchAtItsPost) {
    // With three waypoints the valid numbers are 1 to 3, so 0 and 4 are the nearest wrong values
    // on each side.
    for (int first : {0, 4}) {
        SCOPED_TRACE(first);
        NpcStage stage;
        stage.build();
        stage.ai->waypointGroup = &stage.route({{4, 0, 0}, {4, 0, 6}, {-4, 0, 6}});
        stage.ai->firstWaypoint = first;
        stage.install();
        EXPECT_TRUE(stage.ai->isRoutineRunning("StandWatch"));
        EXPECT_FALSE(stage.ai->isRoutineRunning("Patrol"));
        EXPECT_FALSE(stage.ai->curWayPoint);
        // The post is the NPC's own place, not a waypoint, so a bad number doesn't send him to the
        // start of the route.
        EXPECT_NEAR(glm::distance(stage.ai->startPosition, glm::vec3(0.0f)), 0.0f, 0.1f)
            << "where he was placed";
        EXPECT_TRUE(stage.engine.log().contains(LogLevel::Warning, "outside its 3 waypoints"));
    }
}

TEST(AISpawn, HuntingTargetsThePlayerAndRunsTheChaseAlone) {
    NpcStage stage;
    stage.build();
    // The friendly faction and the route are both there to be overruled: hunting makes him faction
    // 2 and leaves the patrol unstarted.
    stage.ai->factionNum = 1;
    stage.ai->huntPlayer = true;
    stage.ai->waypointGroup = &stage.route({{4, 0, 0}});
    stage.install();
    stage.frames(1);
    AI& ai = *stage.ai;
    ai.SpawnNPC(); // again, with the rig's capsule height known
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_EQ(ai.target.get(), &stage.player->node());
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.45f);
    // The player's feet are at (0, 0, 10) and the aim height adds 0.45 m, so the chase has a last
    // seen position before any sight test has run.
    EXPECT_NEAR(glm::distance(ai.lastVisibleTargetPosition, glm::vec3(0, 0.45f, 10)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(ai.attackRange, 2048.0f);
    // Spawning raises attackRange only. attackRangeAmt holds what the set-up copied from it
    // earlier, 30.
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 30.0f) << "the current range keeps its value";
    EXPECT_TRUE(ai.isRoutineRunning("AttackTarget"));
    EXPECT_FALSE(ai.isRoutineRunning("Patrol"));
    EXPECT_NEAR(glm::distance(ai.agent->destination(), glm::vec3(0, 0, 10)), 0.0f, 0.5f);
}

TEST(AISpawn, WithAModelChildTheYawRoutineRunsToo) {
    NpcStage stage;
    stage.build();
    SceneObject& model = stage.make("Model", &stage.ai->object());
    // The yaw routine turns the model relative to the NPC, so it runs only when the model's node
    // is not the NPC's own.
    stage.ai->objectWithAnims = &model.node();
    stage.ai->standWatch = true;
    stage.install();
    EXPECT_TRUE(stage.ai->isRoutineRunning("UpdateModelYaw"));
    EXPECT_TRUE(stage.ai->isRoutineRunning("StandWatch"));
}

TEST(AISpawn, OffTheMeshItWritesTheLineAndStandsIdle) {
    NpcStage stage;
    stage.build();
    stage.ai->object().node().setLocalPosition({0.0f, 0.0f, 60.0f}); // 40 m past the floor's edge
    stage.install();
    // The whole line is matched, colour tags included, and the level test searches the log for
    // part of it, so a change of wording affects both.
    EXPECT_TRUE(stage.engine.log().contains(
        LogLevel::Debug, "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for "
                         "this scene or reposition NPC closer to navmesh."));
    // Standing watch is on the list as well: away from the mesh not even the mode that needs no
    // route is started.
    for (const char* name : {"PlayFootSteps", "StandWatch", "Patrol", "AttackTarget"})
        EXPECT_FALSE(stage.ai->isRoutineRunning(name)) << name;
}

TEST(AISpawn, SpawnNpcRestartsTheRoutinesFromScratch) {
    NpcStage stage;
    stage.build();
    stage.install();
    stage.settle();
    AI& ai = *stage.ai;
    ASSERT_TRUE(ai.isRoutineRunning("StandWatch"));
    // Changing the mode between two spawns shows that the old routine is stopped; otherwise
    // StandWatch would run beside the chase.
    ai.huntPlayer = true;
    ai.SpawnNPC();
    EXPECT_FALSE(ai.isRoutineRunning("StandWatch"));
    EXPECT_TRUE(ai.isRoutineRunning("AttackTarget"));
    // The new spawnTime also starts the one-second grace of the senses again.
    EXPECT_FLOAT_EQ(ai.spawnTime, static_cast<float>(stage.engine.clock().time()));
}

// The roll draws one uniform number in [0, 1] as the NPC starts; above the chance, it goes.
TEST(AISpawnChance, TheSeededRollKeepsOrRemovesTheNpc) {
    struct Case {
        float chance;
        std::uint64_t seed;
    };
    // Chance 1 keeps the NPC whatever is drawn, chance 0 removes it unless the draw is exactly 0,
    // and at 0.5 the seed decides.
    for (Case c :
         {Case{0.0f, 1}, Case{0.0f, 7}, Case{1.0f, 1}, Case{1.0f, 7}, Case{0.5f, 1}, Case{0.5f, 7}}) {
        SCOPED_TRACE("chance " + std::to_string(c.chance) + " seed " + std::to_string(c.seed));
        NpcStage stage;
        stage.build();
        stage.ai->randomSpawnChance = c.chance;
        stage.install();
        // A second generator with the same seed predicts the roll. This holds only while the roll
        // is the first number the engine's generator gives out after reseeding, so another draw
        // ahead of it in that frame would break the test.
        Random expected(0);
        stage.engine.random().reseed(c.seed);
        expected.reseed(c.seed);
        const bool kept = expected.value() <= c.chance;
        // A Ref turns empty when the NPC is destroyed, where the plain pointer in the stage would
        // dangle.
        Ref<AI> npc = stage.ai;
        stage.frames(1);
        EXPECT_EQ(bool(npc), kept);
        EXPECT_EQ(stage.registry->liveNpcs().size(), kept ? 1u : 0u) << "a removed NPC is never used";
    }
}

TEST(AIInitializeAnim, RaisesOnceThenLowersForEver) {
    NpcStage stage;
    stage.build();
    stage.install();
    AI& ai = *stage.ai;
    // The first call raises both flags. From the second on animInit is down again, so it lasts for
    // one call, while animInitialized stays up to remember that the call was made.
    ai.InitializeAnim();
    EXPECT_TRUE(ai.animInit && ai.animInitialized);
    for (int i = 0; i < 3; ++i) {
        ai.InitializeAnim();
        EXPECT_FALSE(ai.animInit);
        EXPECT_TRUE(ai.animInitialized);
    }
}

} // namespace
} // namespace qf
