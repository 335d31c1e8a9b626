// The NPC spawner: a copy of its template at its own pose, spawned twice (in the template's mode
// as it is copied, then in the spawner's), and sent running.
#include "NpcFixture.h"

#include "npc/NpcSpawner.h"

#include <gtest/gtest.h>

#include <memory>

namespace qf {
namespace {

using test::NpcStage;

// Sets up a spawner 3 m west and 3 m north of the origin, with a three-point route and a template
// guard. The template stands watch while the spawner is left in its own mode, so a test can tell
// which of the two a copy ended up in.
class NpcSpawning : public ::testing::Test {
protected:
    void SetUp() override {
        stage.build();
        stage.ai->factionNum = 1; // the stage's own NPC would go after the friendly copy
        route = &stage.route({{6, 0, 0}, {6, 0, 6}, {-6, 0, 6}});
        SceneObject& at = stage.make("Spawner");
        at.node().setLocalPosition({-3.0f, 0.0f, 3.0f});
        spawner = &at.addComponent<NpcSpawner>();
        spawner->waypointGroup = route;
        spawner->firstWaypoint = 1;
        // The template lives in a container of its own, apart from the stage's objects, and the
        // fixture owns it.
        templates_ = stage.engine.makeContainer("templates");
        SceneObject& guard = stage.engine.createObject("Guard", templates_.get());
        guard.addComponent<NavAgent>();
        guard.addComponent<NpcAttack>();
        guard.addComponent<DamageReceiver>();
        guard.addComponent<AI>().standWatch = true;
        spawner->NPCPrefab = &guard;
        stage.install();
        stage.settle();
    }

    NpcStage stage;
    WaypointGroup* route = nullptr;
    NpcSpawner* spawner = nullptr;

private:
    // Declared after stage, so it is destroyed first, while the engine that made it still exists.
    std::unique_ptr<SceneObject> templates_;
};

TEST_F(NpcSpawning, ACopyPatrolsTheSpawnersRouteAndIsSentToItsWaypoint) {
    // Marks the log's length, so only warnings written from here on count against the spawn.
    const std::size_t before = stage.engine.log().size();
    Ref<AI> made = spawner->SpawnNPC();
    AI* ai = made.get();
    ASSERT_TRUE(ai);
    EXPECT_NEAR(glm::distance(ai->node().position(), glm::vec3(-3.0f, 0.0f, 3.0f)), 0.0f, 0.1f)
        << "at the spawner, placed on the mesh";
    EXPECT_TRUE(ai->spawned);
    EXPECT_EQ(ai->NPCSpawnerComponent.get(), spawner);
    EXPECT_EQ(ai->waypointGroup.get(), route);
    EXPECT_FALSE(ai->walkOnPatrol);
    EXPECT_FALSE(ai->standWatch);
    EXPECT_TRUE(ai->isRoutineRunning("Patrol")) << "the second spawn, in the spawner's mode";
    EXPECT_FALSE(ai->isRoutineRunning("StandWatch")) << "the template's mode was stopped";
    EXPECT_EQ(ai->curWayPoint.get(), route->waypoints[0].get())
        << "firstWaypoint 1 counts from 1 in the agent";
    EXPECT_TRUE(ai->orderedMove);
    EXPECT_TRUE(ai->cancelRotate);
    EXPECT_EQ(ai->startPosition, glm::vec3(6, 0, 6)) << "the order counts from 0: waypoint 1 of the list";
    EXPECT_EQ(spawner->spawnedNPCs.size(), 1u);
    EXPECT_FALSE(stage.engine.log().contains(LogLevel::Warning, "", before));
    // The order, not the patrol, carries him: he runs to that waypoint and stands watch there.
    stage.seconds(4.0);
    EXPECT_TRUE(ai->isRoutineRunning("StandWatch"));
    EXPECT_FALSE(ai->isRoutineRunning("Patrol"));
    EXPECT_LT(glm::distance(ai->node().position(), glm::vec3(6, 0, 6)), ai->pickNextDestDist + 0.1f);
    // A patrol would have moved on towards (-6, 0, 6) by now; standing watch keeps him here.
    stage.seconds(3.0);
    EXPECT_LT(glm::distance(ai->node().position(), glm::vec3(6, 0, 6)), ai->pickNextDestDist + 0.1f)
        << "and stays";
}

TEST_F(NpcSpawning, AHuntingSpawnerSendsItsNpcAfterThePlayer) {
    spawner->huntPlayer = true;
    AI* ai = spawner->SpawnNPC().get();
    ASSERT_TRUE(ai);
    EXPECT_TRUE(ai->huntPlayer);
    EXPECT_EQ(ai->factionNum, 2);
    EXPECT_TRUE(ai->isRoutineRunning("AttackTarget"));
    // No frame has run since the spawn, so the player has not moved and the order's goal can be
    // compared exactly with his feet.
    EXPECT_EQ(ai->startPosition, stage.feet());
    EXPECT_TRUE(ai->orderedMove);
}

// A missing template is not fatal: SpawnNPC() returns an empty reference and logs a warning.
TEST_F(NpcSpawning, WithoutATemplateNothingIsMade) {
    spawner->NPCPrefab = nullptr;
    EXPECT_FALSE(spawner->SpawnNPC());
    EXPECT_TRUE(stage.engine.log().contains(LogLevel::Warning, "has no NPCPrefab"));
}

} // namespace
} // namespace qf
