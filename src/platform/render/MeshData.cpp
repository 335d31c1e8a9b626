/*
 * Builds the vertex and index arrays of simple solids and inline triangles. Box and plane are put
 * together from addQuad() faces; sphere and capsule hand addLathe() a function that gives position
 * and normal for a ring and an angle. Both helpers append to the mesh and offset their indices by
 * the corners already there, which lets the box join six faces in one MeshData.
 */
#include "platform/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {

namespace {

// Corners in the order that winds clockwise seen from the side `normal` points to, when
// cross(along, across) points that way too (the engine's axes are left-handed).
void addQuad(MeshData& m, glm::vec3 origin, glm::vec3 along, glm::vec3 across, glm::vec3 normal) {
    auto first = static_cast<std::uint32_t>(m.positions.size());
    const std::array<glm::vec2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (glm::vec2 c : corners) {
        m.positions.push_back(origin + along * c.x + across * c.y);
        m.normals.push_back(normal);
        m.uvs.push_back(c);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(first + i);
}

// A grid of rings by segments around y: ring r at height y(r) with radius rad(r).
template <class RingAt>
void addLathe(MeshData& m, int rings, int segments, RingAt ringAt) {
    auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r) {
        // The last column repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float around = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            auto [position, normal] = ringAt(r, std::cos(around), std::sin(around));
            m.positions.push_back(position);
            m.normals.push_back(normal);
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 24 segments a row has 25 corners, so the first cell has a = 0 and b = 25 and
            // gives the triangles 0, 25, 1 and 1, 25, 26.
            std::uint32_t a = first + r * stride + s, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
        }
    }
}

struct Surface {
    glm::vec3 position;
    glm::vec3 normal;
};

} // namespace

MeshData MeshData::box() {
    MeshData m;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const float h = 0.5f;
    // In each call cross(along, across) equals the normal, as addQuad() needs for its winding;
    // here cross(-z, y) is x.
    addQuad(m, {h, -h, h}, -z, y, x);
    addQuad(m, {-h, -h, -h}, z, y, -x);
    addQuad(m, {-h, h, h}, x, -z, y);
    addQuad(m, {-h, -h, -h}, x, z, -y);
    addQuad(m, {-h, -h, h}, x, y, z);
    addQuad(m, {h, -h, -h}, -x, y, -z);
    return m;
}

MeshData MeshData::sphere(int rings, int segments) {
    MeshData m;
    // Fewer rings or segments would enclose no volume, and zero would divide by zero in the
    // angles.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    addLathe(m, rings, segments, [&](int r, float c, float s) {
        float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec3 n{std::sin(polar) * c, -std::cos(polar), std::sin(polar) * s};
        return Surface{n * 0.5f, n};
    });
    return m;
}

MeshData MeshData::capsule(float radius, float height, int capRings, int segments) {
    MeshData m;
    radius = std::max(radius, 0.0f);
    capRings = std::max(capRings, 1);
    segments = std::max(segments, 3);
    const float half = std::max(height * 0.5f - radius, 0.0f); // half the straight middle
    const int rings = capRings * 2 + 1;                        // the middle is one ring step
    addLathe(m, rings, segments, [&](int r, float c, float s) {
        // Rings 0..capRings are the bottom cap, capRings+1..rings the top one.
        bool top = r > capRings;
        // Both edges of the middle use the equator's angle: with capRings 6, rings 6 and 7 both
        // have step 6 and differ only in centre. For radius 0.35 and height 1.8, half is 0.55 and
        // the ends lie at y = -0.9 and 0.9.
        int step = top ? r - 1 : r;
        float polar = glm::pi<float>() * static_cast<float>(step) / static_cast<float>(capRings * 2);
        glm::vec3 n{std::sin(polar) * c, -std::cos(polar), std::sin(polar) * s};
        glm::vec3 centre{0.0f, top ? half : -half, 0.0f};
        return Surface{centre + n * radius, n};
    });
    return m;
}

MeshData MeshData::plane() {
    MeshData m;
    addQuad(m, {-0.5f, 0.0f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    return m;
}

MeshData MeshData::triangles(std::span<const glm::vec3> vertices, std::span<const int> indices) {
    MeshData m;
    auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); };
    // Written as t + 2 because size() - 2 would wrap around for an empty span; one or two indices
    // left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        glm::vec3 pa = vertices[a], pb = vertices[b], pc = vertices[c];
        glm::vec3 n = glm::cross(pb - pa, pc - pa);
        float length = glm::length(n);
        // A triangle without area has no direction of its own and gets +y as its normal, instead
        // of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3{0, 1, 0};
        for (glm::vec3 p : {pa, pb, pc}) {
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
            m.positions.push_back(p);
            m.normals.push_back(n);
            m.uvs.push_back({p.x, p.z});
        }
    }
    return m;
}

} // namespace qf
