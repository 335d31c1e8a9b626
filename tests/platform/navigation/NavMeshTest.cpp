// The navigation mesh of a small level: what is walkable, paths around a wall and through a door
// area, no path to what cannot be reached, and tiles built again where a collider changed.

#include "NavFixture.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qf::test {
namespace {

const glm::vec3 south{0.0f, 0.0f, -5.0f};
const glm::vec3 north{0.0f, 0.0f, 5.0f};

float pathLength(const std::vector<glm::vec3>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

TEST_F(NavTest, FloorIsWalkableAndWallsAndTheirMarginAreNot) {
    buildLevel(WallKind::GapInTheEast);
    EXPECT_TRUE(nav.isOnMesh(south));
    EXPECT_TRUE(nav.isOnMesh({8.0f, 0.0f, 0.0f}));   // in the gap
    EXPECT_FALSE(nav.isOnMesh({0.0f, 0.0f, 0.0f}));  // under the wall
    EXPECT_FALSE(nav.isOnMesh({0.0f, 0.0f, 0.2f}));  // within the agent's radius of it
    EXPECT_FALSE(nav.isOnMesh({0.0f, 2.0f, 0.0f}));  // the wall's top: narrower than an agent
    EXPECT_FALSE(nav.isOnMesh({0.0f, 1.0f, -5.0f})); // a metre above the floor
    EXPECT_FALSE(nav.isOnMesh({30.0f, 0.0f, 0.0f})); // off the floor
    EXPECT_TRUE(nav.isOnMesh({0.0f, 0.3f, -5.0f}, 0.35f));

    auto nearest = nav.nearestPoint({0.0f, 0.5f, 0.0f});
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->y, 0.0f, 0.1f);
    EXPECT_GE(std::abs(nearest->z), 0.3f);
    EXPECT_FALSE(nav.nearestPoint({0.0f, 20.0f, 0.0f}));
}

TEST_F(NavTest, PathGoesRoundTheWall) {
    buildLevel(WallKind::GapInTheEast);
    auto path = nav.findPath(south, north);
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 3u);
    EXPECT_NEAR(glm::distance(path->front(), south), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(path->back(), north), 0.0f, 0.1f);
    EXPECT_TRUE(std::any_of(path->begin(), path->end(), [](const glm::vec3& c) { return c.x > 6.0f; }));
    EXPECT_GT(pathLength(*path), 2.0f * std::hypot(6.0f, 5.0f) - 0.5f);
}

TEST_F(NavTest, DoorAreaIsWalkableThoughTheDoorIsSolid) {
    buildLevel(WallKind::DoorArea);
    auto path = nav.findPath(south, north);
    ASSERT_TRUE(path);
    EXPECT_NEAR(pathLength(*path), 10.0f, 0.2f); // straight through
    EXPECT_TRUE(nav.isOnMesh({0.0f, 0.0f, 0.0f}));
    std::vector<NavTriangle> triangles;
    nav.triangles(triangles);
    EXPECT_TRUE(std::any_of(triangles.begin(), triangles.end(), [](const NavTriangle& t) { return t.door; }));
    EXPECT_TRUE(
        std::any_of(triangles.begin(), triangles.end(), [](const NavTriangle& t) { return !t.door; }));
}

TEST_F(NavTest, ClosedDoorMakesTheOtherSideUnreachable) {
    buildLevel(WallKind::SolidDoor);
    EXPECT_FALSE(nav.findPath(south, north)); // Detour finds a partial path: that is no path
    EXPECT_TRUE(nav.findPath(south, {3.0f, 0.0f, -2.0f}));
    EXPECT_FALSE(nav.findPath(south, {0.0f, 20.0f, 5.0f})); // nowhere near the mesh
    auto ray = nav.raycast(south, north);
    ASSERT_TRUE(ray);
    EXPECT_TRUE(ray->blocked);
    EXPECT_NEAR(ray->point.z, -0.5f, 0.25f); // the door's margin
    auto clear = nav.raycast(south, {3.0f, 0.0f, -5.0f});
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->blocked);
}

TEST_F(NavTest, HidingADoorRebuildsOnlyTheTilesItTouches) {
    buildLevel(WallKind::SolidDoor);
    EXPECT_EQ(nav.refreshGeometry(), 0); // nothing changed
    const std::uint64_t revision = nav.mesh().revision();

    door->setActive(false);
    const int rebuilt = nav.refreshGeometry();
    EXPECT_GT(rebuilt, 0);
    EXPECT_LE(rebuilt, 4);
    EXPECT_LT(rebuilt, nav.mesh().tileCount());
    EXPECT_NE(nav.mesh().revision(), revision);
    auto path = nav.findPath(south, north);
    ASSERT_TRUE(path);
    EXPECT_NEAR(pathLength(*path), 10.0f, 0.2f);

    door->setActive(true);
    EXPECT_GT(nav.refreshGeometry(), 0);
    EXPECT_FALSE(nav.findPath(south, north));
}

TEST_F(NavTest, MovingOrDisablingAStaticColliderRebuildsWhereItWasAndIs) {
    buildLevel(WallKind::SolidDoor);
    door->node().setLocalPosition({0.0f, 1.05f, 3.0f}); // slid out of the doorway
    EXPECT_GT(nav.refreshGeometry(), 0);
    EXPECT_TRUE(nav.findPath(south, {0.0f, 0.0f, 1.5f}));
    EXPECT_FALSE(nav.isOnMesh({0.0f, 0.0f, 3.0f}));

    door->component<BoxCollider>()->setEnabled(false);
    EXPECT_GT(nav.refreshGeometry(), 0);
    EXPECT_TRUE(nav.isOnMesh({0.0f, 0.0f, 3.0f}));
}

TEST_F(NavTest, TriggersBodiesAndLeftOutCollidersAreNoObstacles) {
    SceneObject& zone = box("Zone", {-5.0f, 1.0f, -5.0f}, {3.0f, 2.0f, 3.0f});
    zone.component<BoxCollider>()->setTrigger(true);
    SceneObject& crate = box("Crate", {5.0f, 0.5f, -5.0f}, {3.0f, 1.0f, 3.0f});
    crate.addComponent<Rigidbody>();
    SceneObject& curtain = box("Curtain", {0.0f, 1.0f, 5.0f}, {3.0f, 2.0f, 3.0f});
    curtain.addComponent<NavArea>().kind = NavAreaKind::LeftOut;
    buildLevel(WallKind::GapInTheEast);
    EXPECT_TRUE(nav.isOnMesh({-5.0f, 0.0f, -5.0f}));
    EXPECT_TRUE(nav.isOnMesh({5.0f, 0.0f, -5.0f}));
    EXPECT_TRUE(nav.isOnMesh({0.0f, 0.0f, 5.0f}));
}

TEST_F(NavTest, TallBlockIsSolidAndOnlyItsTopIsWalkable) {
    box("Block", {-5.0f, 1.0f, -5.0f}, {3.0f, 2.0f, 3.0f}); // room for an agent inside, were it hollow
    buildLevel(WallKind::GapInTheEast);
    EXPECT_FALSE(nav.isOnMesh({-5.0f, 0.0f, -5.0f}, 0.3f));
    EXPECT_TRUE(nav.isOnMesh({-5.0f, 2.0f, -5.0f}));
    EXPECT_FALSE(nav.findPath({5.0f, 0.0f, -5.0f}, {-5.0f, 2.0f, -5.0f})); // no stairs up to it
}

TEST_F(NavTest, InactiveGeometryIsLeftOutUntilSwitchedOn) {
    SceneObject& block = box("Block", {-5.0f, 1.0f, -5.0f}, {3.0f, 2.0f, 3.0f});
    block.setActive(false);
    buildLevel(WallKind::GapInTheEast);
    EXPECT_TRUE(nav.isOnMesh({-5.0f, 0.0f, -5.0f}));
    block.setActive(true);
    EXPECT_GT(nav.refreshGeometry(), 0);
    EXPECT_FALSE(nav.isOnMesh({-5.0f, 0.0f, -5.0f}, 0.3f));
}

TEST_F(NavTest, ChangesFarApartRebuildTheirOwnTilesNotTheOnesBetween) {
    SceneObject& west = box("West", {-6.0f, 0.5f, -6.0f}, {1.0f, 1.0f, 1.0f});
    SceneObject& east = box("East", {5.0f, 0.5f, 5.0f}, {1.0f, 1.0f, 1.0f});
    buildLevel(WallKind::GapInTheEast);
    ASSERT_GE(nav.mesh().tileCount(), 4); // 9.6 m tiles over the 20 m floor
    west.setActive(false);
    east.setActive(false);
    EXPECT_EQ(nav.refreshGeometry(), 2); // one tile each, not the four of the box round both
    EXPECT_TRUE(nav.isOnMesh({-6.0f, 0.0f, -6.0f}));
    EXPECT_TRUE(nav.isOnMesh({5.0f, 0.0f, 5.0f}));
}

} // namespace
} // namespace qf::test
