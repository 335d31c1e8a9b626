// The neighbour in the Gameplay level: he stands on the navigation mesh, registered, hostile, and
// walks to his first waypoint and on along his route; every waypoint of his route can be reached from there,
// through the doors the task chain opens; and the catch camera ends where his face and the player are both in
// view, looking at the player; his grab at a player in reach ends the run.
#include "../tasks/GameplayFixture.h"

#include "npc/AI.h"
#include "npc/NpcAttack.h"
#include "npc/NpcRegistry.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "tasks/TaskManager.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace qf {
namespace {

float degreesBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class NeighbourInLevel : public ::testing::Test {
protected:
    AI& neighbour() { return *level.at("Neighbour/NPC").component<AI>(); }
    test::GameplayLevel level;
};

TEST_F(NeighbourInLevel, HeStandsOnTheMeshRegisteredAndHeadsForHisFirstWaypoint) {
    AI& ai = neighbour();
    EXPECT_TRUE(ai.agent->isOnNavMesh());
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_EQ(ai.playerObj.get(), &level.player());
    EXPECT_TRUE(ai.FPSWalker) << "linked again once the rig was switched on";
    EXPECT_EQ(ai.objectWithAnims.get(), &level.at("Neighbour/NPC/Model").node());
    ASSERT_TRUE(ai.NPCRegistryComponent);
    EXPECT_EQ(ai.NPCRegistryComponent->liveNpcs().size(), 1u);
    EXPECT_TRUE(ai.isRoutineRunning("Patrol"));
    EXPECT_TRUE(ai.isRoutineRunning("UpdateModelYaw"));
    const Node& first = level.at("Neighbour/Route/Waypoint1_Garden1").node();
    EXPECT_EQ(ai.curWayPoint.get(), &first);
    // He walks there (1.6 m/s for two metres) and, once within his 1 m arrival distance, sets off
    // for the next.
    level.seconds(2.0);
    EXPECT_LT(glm::distance(ai.node().position(), first.position()), 2.0f);
    EXPECT_EQ(ai.curWayPoint.get(), &level.at("Neighbour/Route/Waypoint2_Garden2").node());
    EXPECT_FALSE(level.engine.log().contains(LogLevel::Debug, "can't find Navmesh"));
}

TEST_F(NeighbourInLevel, EveryWaypointOfHisRouteIsReachableInOrder) {
    const WaypointGroup& route = *neighbour().waypointGroup;
    const NavigationWorld& nav = level.engine.service<NavigationWorld>();
    ASSERT_EQ(route.waypoints.size(), 10u);
    for (std::size_t i = 0; i + 1 < route.waypoints.size(); ++i) {
        const Node& from = *route.waypoints[i];
        const Node& to = *route.waypoints[i + 1];
        SCOPED_TRACE(from.object().name + " to " + to.object().name);
        EXPECT_TRUE(nav.findPath(from.position(), to.position()).has_value());
    }
}

TEST_F(NeighbourInLevel, TheCatchCameraEndsShowingHisFaceAndThePlayer) {
    level.seconds(2.0); // he stands at his first waypoint, facing the way he ran
    AI& ai = neighbour();
    const Node& him = ai.node();
    level.player().node().setPosition(him.position() + him.forward() * 1.5f);
    level.seconds(0.5);
    TaskManager& manager = *TaskManager::instance.get().get();
    manager.GameOver();
    level.seconds(1.2);
    const Node& camera = level.at("NeighbourCamera").node();
    const glm::vec3 playerEyes = level.at("Player/CameraRig").node().position();
    const glm::vec3 face = him.position() + glm::vec3(0.0f, 1.65f, 0.0f);
    EXPECT_LT(glm::distance(camera.position(), level.at("Neighbour/NPC/CameraEnd").node().position()), 1e-3f);
    EXPECT_LT(degreesBetween(camera.forward(), playerEyes - camera.position()), 1.0f)
        << "looking at the player";
    // Within the view of a 60° camera on a screen no wider than it is tall, with room to spare.
    EXPECT_LT(degreesBetween(camera.forward(), face - camera.position()), 25.0f) << "his face in view";
    EXPECT_LT(degreesBetween(him.forward(), camera.position() - face), 45.0f) << "his face toward the camera";
    EXPECT_GT(glm::distance(camera.position(), face), 1.0f) << "not inside his head";
}

TEST_F(NeighbourInLevel, HisGrabReachesThePlayersDamageEntryAndStartsTheGameOver) {
    level.seconds(2.0);
    AI& ai = neighbour();
    const Node& him = ai.node();
    level.player().node().setPosition(him.position() + him.forward() * 1.5f);
    level.seconds(0.5);
    ai.target = ai.playerTransform;
    ai.targetEyeHeight = ai.playerAimHeight();
    ai.lastVisibleTargetPosition = ai.playerAimPoint();
    EXPECT_TRUE(ai.NPCAttackComponent->Fire());
    EXPECT_TRUE(level.at("NeighbourCamera").activeInHierarchy()) << "the task manager's game over ran";
    level.seconds(1.1);
    EXPECT_TRUE(level.hud().popupGameOver->activeInHierarchy());
}

} // namespace
} // namespace qf
