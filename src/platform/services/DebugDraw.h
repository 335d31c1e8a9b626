#pragma once
// DebugDraw: lines and spheres the game asks to see for debugging (an agent's path, an NPC's sight
// line), recorded for one frame and drawn by the front end over the scene when `play --debug-draw`
// asks for it. While it is off, recording costs a test of one flag and keeps nothing.
//
//   if (draw.enabled()) draw.line(eye, target, Colour{1, 0, 0, 1});
//   draw.sphere(destination, 0.2f, Colour{1, 1, 0, 1});

#include "platform/core/Colour.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace qf {

struct DebugLineShape {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Colour colour;
};

struct DebugSphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    Colour colour;
};

class DebugDraw {
public:
    /// More than this many shapes in one frame are dropped (a recorder nobody clears stays bounded).
    static constexpr std::size_t maxShapes = 1u << 16;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void line(const glm::vec3& from, const glm::vec3& to, const Colour& colour);
    void sphere(const glm::vec3& center, float radius, const Colour& colour);

    const std::vector<DebugLineShape>& lines() const { return lines_; }
    const std::vector<DebugSphereShape>& spheres() const { return spheres_; }
    /// Forgets this frame's shapes (the front end, after drawing them).
    void clear();

private:
    bool enabled_ = false;
    std::vector<DebugLineShape> lines_;
    std::vector<DebugSphereShape> spheres_;
};

} // namespace qf
