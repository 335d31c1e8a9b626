#pragma once
// DebugOverlay: what `play --debug-draw` adds over the scene. The navigation mesh is drawn as a
// translucent surface with its edges (depth-tested, so each floor shows where it is seen; door areas
// in blue), and the DebugDraw recorder's lines and spheres (an agent's path, an NPC's sight line)
// are turned into lines that the scene renderer draws through walls. The mesh is uploaded again only
// when it changes.
//
//   auto overlay = DebugOverlay::make();
//   overlay->lines(engine, lines);             // before the scene is drawn
//   overlay->drawMesh(engine, view);           // after it

#include "app/desktop/ShaderProgram.h"
#include "platform/services/AppServices.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qf {

class DebugDraw;
class Engine;

class DebugOverlay {
public:
    static std::variant<std::unique_ptr<DebugOverlay>, std::string> make();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    /// This frame's recorded shapes as lines (spheres as three circles).
    static void lines(const DebugDraw& draw, std::vector<DebugLine>& out);
    /// Draws the engine's navigation mesh, if it has one, seen through `viewProjection`.
    void drawMesh(const Engine& engine, const glm::mat4& viewProjection);

private:
    DebugOverlay() = default;
    void upload(const Engine& engine);

    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    int triangleVertices_ = 0; ///< the surface, then the edges as lines
    int edgeVertices_ = 0;
    std::uint64_t uploaded_ = ~std::uint64_t{0}; ///< the mesh revision in the buffer
    const void* uploadedFrom_ = nullptr;
};

} // namespace qf
