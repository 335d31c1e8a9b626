/*
 * Checks the triangles that fillTriangles makes for a partly filled image, in a unit square with y
 * pointing up. The result is a flat list of corners, three to a triangle, and the tests measure
 * its area and centre of mass instead of comparing corners, so they hold however the shape is cut
 * up. One test goes through a table of methods, origins and amounts; the other raises the amount
 * of a radial fill step by step.
 */
#include "platform/render/UiFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qf {
namespace {

// Adds half the cross product of two sides for each triangle. The absolute value is taken per
// triangle, so winding does not matter, but overlapping triangles count twice and make the total
// too large. Writing the bound as i + 2 < size keeps an empty list from wrapping below zero.
float areaOf(const std::vector<glm::vec2>& corners) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        glm::vec2 a = corners[i], b = corners[i + 1], c = corners[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Weights each triangle's centre by its area, so a thin sliver hardly moves the result. A shape
// without area returns zero instead of dividing by it.
glm::vec2 centroidOf(const std::vector<glm::vec2>& corners) {
    glm::vec2 sum{0.0f};
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        glm::vec2 a = corners[i], b = corners[i + 1], c = corners[i + 2];
        float w = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) / 3.0f * w;
        area += w;
    }
    return area > 0.0f ? sum / area : sum;
}

TEST(UiFillTest, EachFillCoversItsShareOfTheRectOnItsOriginsSide) {
    using M = FillMethod;
    using O = FillOrigin;
    struct Case {
        M method;
        O origin;
        float amount;
        bool clockwise;
        float area;
        glm::vec2 centroid; ///< where the covered part lies
    };
    // Centres follow from the covered strip: a quarter from the right spans x 0.75 to 1, centre
    // 0.875; a tenth from the top spans y 0.9 to 1, centre 0.95. With no fill method the amount of
    // 0.3 is ignored and the whole square is covered.
    const Case cases[] = {
        {M::None, O::Left, 0.3f, true, 1.0f, {0.5f, 0.5f}},
        {M::Horizontal, O::Left, 0.25f, true, 0.25f, {0.125f, 0.5f}},
        {M::Horizontal, O::Right, 0.25f, true, 0.25f, {0.875f, 0.5f}},
        {M::Vertical, O::Bottom, 0.5f, true, 0.5f, {0.5f, 0.25f}},
        {M::Vertical, O::Top, 0.1f, true, 0.1f, {0.5f, 0.95f}},
        {M::Horizontal, O::Left, 0.0f, true, 0.0f, {0.0f, 0.0f}},
        {M::Horizontal, O::Left, 1.7f, true, 1.0f, {0.5f, 0.5f}}, // clamped
        // Radial: a quarter turn from the top, clockwise, is the top-right quarter.
        {M::Radial360, O::Top, 0.25f, true, 0.25f, {0.75f, 0.75f}},
        {M::Radial360, O::Top, 0.25f, false, 0.25f, {0.25f, 0.75f}},
        {M::Radial360, O::Bottom, 0.5f, true, 0.5f, {0.25f, 0.5f}},
        {M::Radial360, O::Right, 0.5f, false, 0.5f, {0.5f, 0.75f}},
        {M::Radial360, O::Left, 0.125f, true, 0.125f, {0.0f, 0.0f}},
        {M::Radial360, O::Bottom, 1.0f, true, 1.0f, {0.5f, 0.5f}},
        {M::Radial360, O::Bottom, 0.0f, true, 0.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin) << " amount "
                     << c.amount << " clockwise " << c.clockwise);
        auto corners = fillTriangles(c.method, c.origin, c.amount, c.clockwise);
        EXPECT_EQ(corners.size() % 3, 0u);
        EXPECT_NEAR(areaOf(corners), c.area, 1e-4f);
        // The corners must stay inside the square, apart from rounding: a radial sweep has to be
        // cut at the edges and not run round a circle.
        for (glm::vec2 p : corners) {
            EXPECT_GE(p.x, -1e-6f);
            EXPECT_LE(p.x, 1.0f + 1e-6f);
            EXPECT_GE(p.y, -1e-6f);
            EXPECT_LE(p.y, 1.0f + 1e-6f);
        }
        // A zero centre in the table means it is not checked. That serves the empty fills and the
        // eighth turn from the left, the triangle (0.5, 0.5), (0, 0.5), (0, 1), where the area of
        // 0.125 is enough.
        if (c.centroid != glm::vec2(0.0f)) {
            glm::vec2 centre = centroidOf(corners);
            EXPECT_NEAR(centre.x, c.centroid.x, 1e-3f);
            EXPECT_NEAR(centre.y, c.centroid.y, 1e-3f);
        }
    }
}

// Forty steps carry the sweep past all four corners of the square, where a shape put together from
// pieces could jump or stand still. The growth must be strict, but the steps need not be equal.
TEST(UiFillTest, ARadialFillGrowsSteadilyWithItsAmount) {
    float last = 0.0f;
    for (int step = 1; step <= 40; ++step) {
        float area = areaOf(fillTriangles(FillMethod::Radial360, FillOrigin::Bottom, step / 40.0f, true));
        EXPECT_GT(area, last) << step;
        last = area;
    }
    EXPECT_NEAR(last, 1.0f, 1e-4f);
}

} // namespace
} // namespace qf
