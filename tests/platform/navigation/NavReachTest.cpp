// NavReach on the door fixture: from the south side, the north side is reached through the door
// area while nothing is barred, not once the door's box is barred, and again by the way round when
// the wall has a gap; a reach counts across from the point, within the given distance. And
// includeAsActive: geometry under an inactive object joins the mesh as though switched on.
#include "platform/navigation/NavReach.h"
#include "NavFixture.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

constexpr glm::vec3 southSide{0.0f, 0.0f, -5.0f};
constexpr glm::vec3 northSide{0.0f, 0.0f, 5.0f};

NavBounds doorBox(float across) {
    NavBounds box;
    box.add({-0.6f - across, -0.5f, -0.1f - across});
    box.add({0.6f + across, 2.1f, 0.1f + across});
    return box;
}

TEST_F(NavTest, ABarredDoorKeepsTheOtherSideOutOfReach) {
    buildLevel(WallKind::DoorArea);
    const NavMesh& mesh = nav.mesh();
    const NavBounds barred[] = {doorBox(0.45f)};
    NavReach open(mesh, std::span(&southSide, 1), {});
    NavReach shut(mesh, std::span(&southSide, 1), barred);
    EXPECT_TRUE(open.reaches(northSide, 0.5f));
    EXPECT_TRUE(shut.reaches(southSide + glm::vec3(3.0f, 0.0f, 0.0f), 0.5f));
    EXPECT_FALSE(shut.reaches(northSide, 0.5f));
    EXPECT_LT(shut.polygonCount(), open.polygonCount());
    // From the north side, the same barred door keeps the south out.
    NavReach fromNorth(mesh, std::span(&northSide, 1), barred);
    EXPECT_FALSE(fromNorth.reaches(southSide, 0.5f));
    EXPECT_TRUE(fromNorth.reaches(northSide, 0.5f));
}

TEST_F(NavTest, AReachCountsAcrossWithinItsDistance) {
    buildLevel(WallKind::DoorArea);
    NavReach reach(nav.mesh(), std::span(&southSide, 1), {});
    // A point 1.5 m above the floor is reached (height does not count, up to an agent's height);
    // one beyond the floor's edge only with a reach that spans the gap.
    EXPECT_TRUE(reach.reaches(southSide + glm::vec3(0.0f, 1.5f, 0.0f), 0.5f));
    const glm::vec3 pastTheEdge{11.0f, 0.0f, -5.0f};
    EXPECT_FALSE(reach.reaches(pastTheEdge, 0.5f));
    EXPECT_TRUE(reach.reaches(pastTheEdge, 1.8f));
    // No start on the mesh: nothing is reached.
    const glm::vec3 away{0.0f, 0.0f, 40.0f};
    EXPECT_FALSE(NavReach(nav.mesh(), std::span(&away, 1), {}).reaches(away, 1.0f));
}

TEST_F(NavTest, TheWayRoundStaysOpenWhenTheDoorIsBarred) {
    buildLevel(WallKind::GapInTheEast);
    const NavBounds barred[] = {doorBox(0.45f)};
    EXPECT_TRUE(NavReach(nav.mesh(), std::span(&southSide, 1), barred).reaches(northSide, 0.5f));
}

TEST_F(NavTest, IncludeAsActiveTakesAnInactiveObjectsCollidersAsSwitchedOn) {
    SceneObject& street = make("Street");
    box("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, &street);
    street.setActive(false);
    NavGeometry geometry;
    geometry.collect(building());
    ASSERT_EQ(geometry.sources().size(), 1u);
    NavMesh asLoaded;
    EXPECT_FALSE(asLoaded.build(geometry, {}));
    geometry.includeAsActive(street);
    NavMesh asStarted;
    ASSERT_TRUE(asStarted.build(geometry, {}));
    EXPECT_TRUE(asStarted.isOnMesh({0.0f, 0.0f, 0.0f}));
}

} // namespace
} // namespace qf::test
