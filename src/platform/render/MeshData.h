#pragma once
// MeshData: triangles ready for a GPU, built on the CPU: positions, normals (unit length, pointing
// out of the solid), texture coordinates and three indices per triangle. The closed primitives
// (box, sphere, capsule) wind each triangle clockwise seen from outside on the engine's
// left-handed axes, which is clockwise on screen for a face turned to the camera, so a renderer
// can skip the faces turned away. The primitives are the
// unit shapes MeshRenderer scales (a 1 m cube, a sphere of 1 m diameter, a 1 x 1 m plane facing
// +y), except the capsule, which is built at its own radius and height so that its caps stay
// round whatever its proportions.
//
//   MeshData box = MeshData::box();                  // 24 corners, 12 triangles
//   MeshData pill = MeshData::capsule(0.35f, 1.8f);  // along y, centred on the origin

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace qf {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    static MeshData box();
    static MeshData sphere(int rings = 12, int segments = 24);
    /// `height` end to end, caps included; never less than the diameter.
    static MeshData capsule(float radius, float height, int capRings = 6, int segments = 24);
    static MeshData plane();
    /// An inline mesh: flat-shaded (each triangle its own corners), indices out of range skipped.
    static MeshData triangles(std::span<const glm::vec3> vertices, std::span<const int> indices);
};

} // namespace qf
