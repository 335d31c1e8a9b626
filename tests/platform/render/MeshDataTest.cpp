/*
 * Checks the generated meshes by measuring their geometry instead of comparing vertex lists, so a
 * shape may order its vertices differently and still pass. Extent, normals, triangle count and
 * winding are tested for the built-in primitives. Triangles given inline are tested for flat
 * shading and for how faulty indices are handled.
 */
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace qf {
namespace {

// Starts inside out, so the first point replaces both corners. A mesh without positions keeps the
// inverted values and fails the size checks.
struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds boundsOf(const MeshData& m) {
    Bounds b;
    for (glm::vec3 p : m.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The point of the shape's core a surface point's normal should point away from: the centre, or
// for a capsule the nearest point of its middle segment.
glm::vec3 coreOf(glm::vec3 p, float halfSegment) {
    // With a half segment of 0.55, a point at height 0.8 is measured from 0.55 and one at 0.3 from
    // 0.3, so on the straight part the outward direction is horizontal. Zero gives the centre. A
    // negative value must not reach this clamp, as its bounds would be reversed.
    return {0.0f, std::clamp(p.y, -halfSegment, halfSegment), 0.0f};
}

TEST(MeshDataTest, PrimitivesAreClosedOutwardFacingShapesOfTheirSize) {
    struct Case {
        std::string name;
        MeshData mesh;
        glm::vec3 min, max;
        float halfSegment; ///< capsule: half its straight middle; -1: no outward check (plane)
        std::size_t triangles;
    };
    // The capsule's 0.55 is half its height less its radius: 1.8 / 2 - 0.35.
    const Case cases[] = {
        {"box", MeshData::box(), glm::vec3(-0.5f), glm::vec3(0.5f), 0.0f, 12},
        {"sphere", MeshData::sphere(8, 16), glm::vec3(-0.5f), glm::vec3(0.5f), 0.0f, 8 * 16 * 2},
        {"capsule",
         MeshData::capsule(0.35f, 1.8f, 4, 12),
         {-0.35f, -0.9f, -0.35f},
         {0.35f, 0.9f, 0.35f},
         0.55f,
         9 * 12 * 2},
        {"plane", MeshData::plane(), {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, -1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        // These stop the test on failure because the loops below index the normals by position
        // number.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        EXPECT_EQ(m.indices.size(), c.triangles * 3);
        for (auto i : m.indices) ASSERT_LT(i, m.positions.size());
        Bounds b = boundsOf(m);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-5f) << "axis " << axis;
        }
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-5f);
            if (c.halfSegment < 0.0f) {
                EXPECT_EQ(m.normals[i], glm::vec3(0, 1, 0));
                continue;
            }
            glm::vec3 out = m.positions[i] - coreOf(m.positions[i], c.halfSegment);
            // A point on the core itself has no outward direction to compare with.
            if (glm::length(out) > 1e-4f) {
                // Only the sign is tested, because a box normal is not parallel to the line from
                // the centre: at corner (0.5, 0.5, 0.5) the +x normal still gives 0.5.
                EXPECT_GT(glm::dot(m.normals[i], out), 0.0f) << "corner " << i;
            }
        }
    }
}

TEST(MeshDataTest, ClosedPrimitivesWindClockwiseSeenFromOutside) {
    // Clockwise from outside on left-handed axes: cross(b - a, c - a) points outward.
    const std::pair<std::string, MeshData> meshes[] = {
        {"box", MeshData::box()}, {"sphere", MeshData::sphere()}, {"capsule", MeshData::capsule(0.3f, 2.0f)}};
    for (const auto& [name, m] : meshes) {
        SCOPED_TRACE(name);
        int checked = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]];
            glm::vec3 c = m.positions[m.indices[t + 2]];
            glm::vec3 turn = glm::cross(b - a, c - a);
            if (glm::length(turn) < 1e-7f) continue; // the collapsed triangles at a pole
            // The sum of the corner normals stands for the outward side, which ties the winding to
            // the normals checked in the test above.
            glm::vec3 outward =
                m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            EXPECT_GT(glm::dot(turn, outward), 0.0f) << "triangle " << t / 3;
            ++checked;
        }
        // Guards against a mesh whose triangles were nearly all skipped, which would otherwise
        // pass unchecked.
        EXPECT_GT(checked, 10);
    }
}

TEST(MeshDataTest, ACapsuleShorterThanItsWidthIsASphere) {
    // The height of 0.2 is less than the width of 1, so the radius wins and the shape reaches 0.5
    // up and down.
    Bounds b = boundsOf(MeshData::capsule(0.5f, 0.2f));
    EXPECT_NEAR(b.min.y, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
}

TEST(MeshDataTest, InlineTrianglesAreFlatShadedAndSkipBadIndices) {
    const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // The second triangle names a vertex that does not exist, the last is incomplete.
    const std::vector<int> indices{0, 2, 1, 0, 1, 9, 0, 1, 3, 0, 1};
    MeshData m = MeshData::triangles(vertices, indices);
    // Of the 11 indices, two whole triangles survive. Each has three corners of its own, since
    // flat shading rules out sharing a vertex between faces with different normals.
    ASSERT_EQ(m.indices.size(), 6u);
    ASSERT_EQ(m.positions.size(), 6u);
    for (int corner = 0; corner < 3; ++corner) {
        // The absolute value leaves open which side of the triangle the normal is on.
        EXPECT_NEAR(std::fabs(m.normals[corner].y), 1.0f, 1e-6f);     // the floor triangle
        EXPECT_NEAR(std::fabs(m.normals[3 + corner].z), 1.0f, 1e-6f); // the wall triangle
    }
    EXPECT_EQ(m.positions[5], vertices[3]);
}

} // namespace
} // namespace qf
