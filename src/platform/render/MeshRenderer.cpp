/*
 * Lists the component's fields by name, checks their values, and builds the matrix that places its
 * mesh in the world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/ColliderShape.h"

#include <glm/gtc/matrix_transform.hpp>

namespace qf {

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
    t.field("primitive", &MeshRenderer::primitive);
    t.field("center", &MeshRenderer::center);
    t.field("size", &MeshRenderer::size);
    t.field("vertices", &MeshRenderer::vertices);
    t.field("triangles", &MeshRenderer::triangles);
    t.field("colour", &MeshRenderer::colour);
    t.field("texture", &MeshRenderer::texture);
    t.field("tiling", &MeshRenderer::tiling);
    t.field("lit", &MeshRenderer::lit);
    t.field("visible", &MeshRenderer::visible);
    t.handler("markMeshChanged", &MeshRenderer::markMeshChanged);
}

void MeshRenderer::validate(std::vector<std::string>& problems) const {
    // Written as a negated comparison so that NaN, which fails every comparison, is reported too.
    if (!(tiling >= 0.0f))
        problems.push_back("tiling must be 0 (the mesh's own texture coordinates) or more");
    if (primitive != MeshShape::Mesh) return;
    if (std::string problem = meshProblem(vertices, triangles); !problem.empty()) problems.push_back(problem);
}

glm::mat4 MeshRenderer::meshToWorld() const {
    // The offset is applied before the scale, so size does not stretch it: center x 1 with size x
    // 4 stays 1 along the node's x axis, not 4.
    glm::mat4 m = glm::translate(node().localToWorld(), center);
    return primitive == MeshShape::Capsule ? m : glm::scale(m, size);
}

void MeshRenderer::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    primitive = MeshShape::Mesh;
    // Moves the revision on so a copy built from the old arrays can be told from the new ones.
    ++revision_;
}

} // namespace qf
