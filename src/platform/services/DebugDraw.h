#pragma once
// DebugDraw: lines and spheres the game asks to see for debugging (an agent's path, an NPC's sight
// line), recorded for one frame and drawn by the front end over the scene. It is on while
// `play --debug-draw` asks for it (setEnabled) or the authoring flag is set; while it is off,
// recording costs a test of one flag and keeps nothing. A service at FrameStart: each frame starts
// with nothing recorded, so shapes are recorded every frame they should show (services at their
// DebugDraw stage, components in onLateUpdate or before).
//
//   auto* draw = engine.findService<DebugDraw>();
//   if (draw && draw->enabled()) draw->line(eye, target, Colour{1, 0, 0, 1});
//   draw->sphere(destination, 0.2f, Colour{1, 1, 0, 1});

#include "platform/core/Colour.h"
#include "platform/core/EngineService.h"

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

class AppServices;

class DebugDraw : public EngineService {
public:
    /// `app`, when given, is asked for the authoring flag.
    explicit DebugDraw(const AppServices* app = nullptr) : app_(app) {}

    /// More than this many shapes in one frame are dropped (a recorder nobody clears stays bounded).
    static constexpr std::size_t maxShapes = 1u << 16;

    bool enabled() const;
    void setEnabled(bool enabled);

    void line(const glm::vec3& from, const glm::vec3& to, const Colour& colour);
    void sphere(const glm::vec3& center, float radius, const Colour& colour);

    const std::vector<DebugLineShape>& lines() const { return lines_; }
    const std::vector<DebugSphereShape>& spheres() const { return spheres_; }
    /// Forgets what was recorded (each frame start does).
    void clear();
    void onFrame(FrameStage stage, double dt) override;

private:
    const AppServices* app_;
    bool enabled_ = false;
    std::vector<DebugLineShape> lines_;
    std::vector<DebugSphereShape> spheres_;
};

} // namespace qf
