// Agents on the mesh: placing, walking a path with their object following, arrival, stop and
// resume, destinations that cannot be reached, agents moved by code, and their paths in the debug
// drawing.

#include "NavFixture.h"
#include "platform/services/DebugDraw.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The agent starts 0.8 m above the floor, so joining the mesh must pull it down to y = 0 while
// leaving x at 2.
TEST_F(NavTest, AgentIsPlacedOnTheNearestPointOfTheMesh) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({2.0f, 0.8f, -5.0f});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.node().position().y, 0.0f, 0.1f);
    EXPECT_NEAR(agent.node().position().x, 2.0f, 1e-3f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);

    // Thirty metres up there is no mesh close enough to join. Such an agent stays valid but idle:
    // it refuses destinations and reports zero velocity.
    NavAgent& lost = agentAt({0.0f, 30.0f, 0.0f});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.setDestination({0.0f, 0.0f, -5.0f}));
    EXPECT_EQ(lost.velocity(), glm::vec3(0.0f));
}

// The wall ends at x = 6, so the shortest way is twice hypot(6, 5), about 15.6 m, against 10 m
// straight through. The 15 m bound tells the two apart.
TEST_F(NavTest, AgentWalksRoundTheWallAndItsObjectFollowsFacingItsTravel) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({0.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 15.0f);
    EXPECT_NEAR(agent.destination().z, 5.0f, 0.05f);

    steps(60);
    const glm::vec3 velocity = agent.velocity();
    // This must be an ASSERT: the normalize below would divide by zero for an agent standing
    // still.
    ASSERT_GT(glm::length(velocity), 1.0f);
    EXPECT_LE(glm::length(velocity), agent.speed + 1e-3f);
    // A dot product above 0.99 allows about 8 degrees between facing and travel; y is dropped
    // because only the heading counts.
    EXPECT_GT(glm::dot(agent.node().forward(), glm::normalize(glm::vec3(velocity.x, 0.0f, velocity.z))),
              0.99f);
    EXPECT_GT(agent.node().position().x, 0.5f); // heading for the gap in the east

    auto took = walk(agent, 20.0);
    ASSERT_TRUE(took);
    // The added second is slack: 16 m slightly overstates the 15.6 m way round, and the path may
    // end just short of its goal.
    EXPECT_GT(*took + 1.0, 16.0 / agent.speed); // no short cut through the wall
    EXPECT_NEAR(glm::distance(agent.node().position(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.0f, 0.15f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

// The door's collider is solid, yet its door area keeps the doorway in the mesh, so the path is
// the straight 10 m. The extra 1.5 s covers speeding up and slowing down.
TEST_F(NavTest, AgentGoesThroughADoorArea) {
    buildLevel(WallKind::DoorArea);
    NavAgent& agent = agentAt({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({0.0f, 0.0f, 5.0f}));
    EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.2f);
    auto took = walk(agent, 10.0);
    ASSERT_TRUE(took);
    EXPECT_LT(*took, 10.0 / agent.speed + 1.5);
}

TEST_F(NavTest, StoppedAgentKeepsItsPathAndANewDestinationDoesNotResumeIt) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({-5.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({5.0f, 0.0f, -5.0f}));
    steps(30);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    // Taken with no frame after stop(), so the check below also proves that the agent does not
    // coast.
    const glm::vec3 held = agent.node().position();
    steps(60);
    EXPECT_NEAR(glm::distance(agent.node().position(), held), 0.0f, 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    // A stopped agent accepts a new destination but stays put. After resume() it walks to this
    // one, not to the first.
    ASSERT_TRUE(agent.setDestination({-5.0f, 0.0f, -8.0f}));
    steps(60);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_NEAR(glm::distance(agent.node().position(), held), 0.0f, 1e-3f);

    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    ASSERT_TRUE(walk(agent, 10.0));
    EXPECT_NEAR(glm::distance(agent.node().position(), glm::vec3(-5.0f, 0.0f, -8.0f)), 0.0f, 0.15f);
}

TEST_F(NavTest, UnreachableDestinationIsRefusedAndTheOldPathStays) {
    buildLevel(WallKind::SolidDoor);
    NavAgent& agent = agentAt({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({4.0f, 0.0f, -5.0f}));
    // Read back from the agent rather than written out, since the comparison after the two
    // refusals is exact.
    const glm::vec3 before = agent.destination();
    EXPECT_FALSE(agent.setDestination({0.0f, 0.0f, 5.0f}));   // behind the door
    EXPECT_FALSE(agent.setDestination({0.0f, 15.0f, -5.0f})); // far above the mesh
    EXPECT_EQ(agent.destination(), before);
    EXPECT_TRUE(agent.hasPath());
    ASSERT_TRUE(walk(agent, 5.0));
    EXPECT_NEAR(agent.node().position().x, 4.0f, 0.15f);
}

TEST_F(NavTest, StoppingDistanceEndsThePathShortOfTheDestination) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({-5.0f, 0.0f, -5.0f});
    agent.stoppingDistance = 2.0f;
    ASSERT_TRUE(agent.setDestination({5.0f, 0.0f, -5.0f}));
    ASSERT_TRUE(walk(agent, 10.0));
    // The path ends near x = 3, 2 m short, while the agent is still moving. Up to a metre of
    // coasting is accepted, hence the bounds of 1.0 and 2.1.
    steps(30); // it slows down at its acceleration
    const float left = 5.0f - agent.node().position().x;
    EXPECT_GT(left, 1.0f);
    EXPECT_LT(left, 2.1f);
}

TEST_F(NavTest, AgentMovedByCodeOrWarpedIsPutBackOnTheMeshAndPlansAgain) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({-5.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({-5.0f, 0.0f, 5.0f}));
    // The destination is at z = 5, so from z = 8 about 3 m remain. One frame has to run before the
    // agent takes up a position set on its node.
    agent.node().setPosition({-5.0f, 0.6f, 8.0f}); // past the wall, a little above the floor
    steps(1);
    EXPECT_NEAR(agent.node().position().y, 0.0f, 0.1f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 3.5f); // from its new place

    // Unlike setPosition, warp acts within the call and needs no frame. The destination survives
    // it, so the remaining distance is again the long way round.
    ASSERT_TRUE(agent.warp({-5.0f, 0.0f, -8.0f}));
    EXPECT_NEAR(agent.node().position().z, -8.0f, 1e-3f);
    EXPECT_GT(agent.remainingDistance(), 15.0f);   // round the wall again
    EXPECT_FALSE(agent.warp({0.0f, 40.0f, 0.0f})); // nowhere near: it stays
    EXPECT_NEAR(agent.node().position().z, -8.0f, 1e-3f);
    agent.node().setPosition({0.0f, 40.0f, 0.0f}); // moved off the mesh by code
    steps(1);
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavTest, AgentLeavesTheCrowdWhileItsObjectIsInactive) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({-5.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({5.0f, 0.0f, -5.0f}));
    // Leaving and rejoining the mesh both happen inside setActive, with no frame between. The path
    // comes back without a second setDestination.
    agent.object().setActive(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    const glm::vec3 held = agent.node().position();
    steps(30);
    EXPECT_EQ(agent.node().position(), held);
    agent.object().setActive(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    ASSERT_TRUE(walk(agent, 10.0));
    EXPECT_NEAR(agent.node().position().x, 5.0f, 0.15f);
}

TEST_F(NavTest, AgentsPathsAreRecordedWhileDebugDrawingIsOn) {
    buildLevel(WallKind::GapInTheEast);
    NavAgent& agent = agentAt({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.setDestination({0.0f, 0.0f, 5.0f}));
    auto& draw = engine.service<DebugDraw>();
    frames(1);
    EXPECT_TRUE(draw.lines().empty());

    draw.setEnabled(true);
    frames(1);
    std::vector<glm::vec3> corners;
    agent.pathCorners(corners);
    ASSERT_GE(corners.size(), 3u); // round the wall's end
    // Each pair of neighbouring corners gives one line, so three corners make two. No frame may
    // run between drawing and reading the corners, or the two could differ.
    ASSERT_EQ(draw.lines().size(), corners.size() - 1);
    EXPECT_EQ(draw.lines().back().to, corners.back());
    ASSERT_EQ(draw.spheres().size(), 1u);
    EXPECT_NEAR(glm::distance(draw.spheres()[0].center, glm::vec3(0.0f, 0.0f, 5.0f)), 0.0f, 0.1f);
}

} // namespace
} // namespace qf::test
