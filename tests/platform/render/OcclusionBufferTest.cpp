// The coarse depth picture the scene draw list culls with: what a wall hides goes, what shows
// beside it, through a gap or in front of it stays, and boxes at the eye are never dropped.

#include "platform/render/OcclusionBuffer.h"

#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// A box of `size` centred at `at`, as the unit cube placed by a matrix.
glm::mat4 boxAt(glm::vec3 at, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
}

class OcclusionBufferTest : public ::testing::Test {
protected:
    // An eye at the origin looking along +z with the default camera, 16:9.
    void look(glm::vec3 eye = {0, 0, 0}) {
        glm::mat4 view = glm::translate(glm::mat4(1.0f), -eye);
        buffer.reset(CameraSettings{}.projection(16.0f / 9.0f) * view, eye);
    }
    OcclusionBuffer buffer{160, 90};
};

TEST_F(OcclusionBufferTest, AWallHidesWhatIsWhollyBehindItOnly) {
    look();
    buffer.addBox(boxAt({0, 0, 5}, {6, 4, 0.2f})); // 6 x 4 m, 5 m ahead
    struct Case {
        const char* what;
        glm::vec3 centre, half;
        bool seen;
    };
    for (const Case& c : {
             Case{"behind it", {0, 0, 9}, {0.5f, 0.5f, 0.5f}, false},
             Case{"far behind it", {1, 1, 40}, {2, 2, 2}, false},
             Case{"in front of it", {0, 0, 3}, {0.5f, 0.5f, 0.5f}, true},
             Case{"behind it but wider than it looks", {0, 0, 9}, {8, 0.5f, 0.5f}, true},
             Case{"beside it", {7, 0, 9}, {0.5f, 0.5f, 0.5f}, true},
             Case{"over its top", {0, 4.5f, 9}, {0.5f, 0.5f, 0.5f}, true},
             Case{"the wall itself", {0, 0, 5}, {3, 2, 0.1f}, true},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(buffer.mayBeSeen(c.centre, c.half), c.seen);
    }
}

TEST_F(OcclusionBufferTest, ADoorwayBetweenTwoPiecesShowsWhatIsBehindIt) {
    look();
    // Two spans 1.2 m apart, as a wall with a doorway is built.
    buffer.addBox(boxAt({-2.1f, 0, 4}, {3, 3, 0.2f}));
    buffer.addBox(boxAt({2.1f, 0, 4}, {3, 3, 0.2f}));
    EXPECT_TRUE(buffer.mayBeSeen({0, 0, 8}, {0.3f, 0.3f, 0.3f}));   // through the doorway
    EXPECT_FALSE(buffer.mayBeSeen({-2, 0, 8}, {0.3f, 0.3f, 0.3f})); // behind a span
}

TEST_F(OcclusionBufferTest, AWallRunningPastTheEyeStillHides) {
    // A long wall along z, from behind the eye to far ahead, 1 m to its right: its near end lies
    // behind the near plane and is cut off there.
    look();
    buffer.addBox(boxAt({1, 0, 10}, {0.2f, 6, 30}));
    EXPECT_FALSE(buffer.mayBeSeen({6, 0, 10}, {0.5f, 0.5f, 0.5f})); // on its far side
    EXPECT_TRUE(buffer.mayBeSeen({-2, 0, 10}, {0.5f, 0.5f, 0.5f})); // on this side
}

TEST_F(OcclusionBufferTest, OfABoxPartlyInViewOnlyTheFacesThatShowAreKept) {
    constexpr std::uint8_t plusX = 1, minusX = 2, plusY = 4, minusY = 8, plusZ = 16, minusZ = 32;
    (void)plusX, (void)plusY, (void)plusZ;
    look();
    // Nothing in the way: the faces turned to the eye, here its front and its underside.
    const glm::mat4 roof = boxAt({0, 2.1f, 10}, {6, 0.2f, 10}); // over the eye's head, 5 to 15 m ahead
    EXPECT_EQ(buffer.seenFaces(roof), minusZ | minusY);
    // A wall up to the roof's underside: its front edge still shows over the wall, its underside
    // no longer does.
    buffer.addBox(boxAt({0, 0, 4.9f}, {8, 4, 0.2f}));
    EXPECT_EQ(buffer.seenFaces(roof), minusZ);
    EXPECT_EQ(buffer.seenFaces(boxAt({0, 0, 9}, {1, 1, 1})), 0); // wholly behind
    // Beside the wall, turned a quarter round: the faces are the cube's own (+x now faces -z).
    const glm::mat4 turned = glm::rotate(boxAt({8, 0, 9}, {1, 1, 1}), glm::radians(90.0f), {0, 1, 0});
    EXPECT_EQ(buffer.seenFaces(turned) & minusX, 0);
    EXPECT_NE(buffer.seenFaces(turned) & plusX, 0);
}

TEST_F(OcclusionBufferTest, NothingAtTheEyeIsDropped) {
    look();
    buffer.addBox(boxAt({0, 0, 1}, {4, 4, 0.2f}));
    // Reaches behind the eye: part of it may be right in front of the lens.
    EXPECT_TRUE(buffer.mayBeSeen({0, 0, 1.5f}, {0.3f, 0.3f, 1.6f}));
    // An occluder around the eye shows none of its faces, so hides nothing.
    look({0, 0, 20});
    buffer.addBox(boxAt({0, 0, 20}, {2, 2, 2}));
    EXPECT_TRUE(buffer.mayBeSeen({0, 0, 30}, {0.5f, 0.5f, 0.5f}));
}

TEST_F(OcclusionBufferTest, AnEmptyPictureHidesNothing) {
    look();
    EXPECT_TRUE(buffer.mayBeSeen({0, 0, 100}, {0.1f, 0.1f, 0.1f}));
    for (int y = 0; y < buffer.height(); y += 10)
        for (int x = 0; x < buffer.width(); x += 10) EXPECT_EQ(buffer.nearnessAt(x, y), 0.0f);
}

} // namespace
} // namespace qf::test
