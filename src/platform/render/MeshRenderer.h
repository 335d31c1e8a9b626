#pragma once
// MeshRenderer: what an object looks like. A primitive (box, sphere, capsule, plane) or a triangle
// mesh given inline, placed at `center` in the node's local space and sized by `size`, coloured by
// `colour` (alpha below 1 draws it as see-through, after the solid objects) and optionally
// textured (`texture`, repeated every `tiling` metres in world space). The renderer draws every
// live, visible MeshRenderer; nothing here touches a GPU.
//
//   {"type": "MeshRenderer", "fields": {"primitive": "Box", "center": [0, 1.5, 0],
//    "size": [4, 3, 0.2], "colour": "#d8cfc0"}}
//
// Sizes, by primitive: Box the full edge lengths; Sphere the diameters along x, y and z; Capsule
// x the diameter and y the full height along the node's y axis (z is ignored: the caps stay
// round); Plane x by z, facing +y (y is ignored); Mesh scales the vertices. All of it is then
// scaled by the node's world scale, as a collider's shape is.

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace qf {

enum class MeshShape { Box, Sphere, Capsule, Plane, Mesh };

template <>
struct EnumTraits<MeshShape> {
    static constexpr std::array<EnumEntry<MeshShape>, 5> entries{{{"Box", MeshShape::Box},
                                                                  {"Sphere", MeshShape::Sphere},
                                                                  {"Capsule", MeshShape::Capsule},
                                                                  {"Plane", MeshShape::Plane},
                                                                  {"Mesh", MeshShape::Mesh}}};
};

class MeshRenderer : public Component {
public:
    MeshShape primitive = MeshShape::Box;
    glm::vec3 center{0.0f};          ///< node-local offset, metres
    glm::vec3 size{1.0f};            ///< metres; meaning by primitive (above)
    std::vector<glm::vec3> vertices; ///< node-local, before `size`; Mesh only
    std::vector<int> triangles;      ///< three indices into vertices per triangle; Mesh only
    Colour colour{};
    SpriteRef texture; ///< an image below the assets folder, tinted by `colour`; empty: colour only
    /// Metres of surface one repeat of the texture covers, laid on by world position along each
    /// face (a wall's texture runs on level across the pieces it is built of); 0: the mesh's own
    /// texture coordinates, the image once across each face.
    float tiling = 0.0f;
    /// False: drawn in its own colour whatever the light (a lamp, a lit window); the haze still
    /// covers it with distance.
    bool lit = true;
    bool visible = true; ///< hidden objects keep their place in the scene but are not drawn

    static void describe(TypeInfo<MeshRenderer>& t);
    void validate(std::vector<std::string>& problems) const override;

    bool isTransparent() const { return colour.a < 1.0f; }
    /// The primitive's unit mesh to world: node, then `center`, then `size` (a capsule's size is
    /// built into its mesh instead: see capsuleRadius and capsuleHeight).
    glm::mat4 meshToWorld() const;
    float capsuleRadius() const { return size.x * 0.5f; }
    float capsuleHeight() const { return size.y; }

    void setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    /// After editing vertices or triangles in place, so a renderer that keeps a copy rebuilds it.
    void markMeshChanged() { ++revision_; }
    std::uint64_t meshRevision() const { return revision_; }

private:
    std::uint64_t revision_ = 0;
};

} // namespace qf
