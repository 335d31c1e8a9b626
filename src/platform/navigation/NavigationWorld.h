#pragma once
// NavigationWorld: the navigation service. When a scene is installed, before its first onCreate,
// it builds the scene's navigation mesh from its static colliders (NavGeometry, docs/navigation.md).
// Each frame at the Navigate stage (after routine steps, before animators) it looks whether any of
// them was switched on or off, moved or reshaped, builds again only the tiles they touch, then
// moves the crowd of NavAgents by scaled frame time and puts their objects where they are; at the
// DebugDraw stage it records the agents' paths. Its queries need no knowledge of Detour.
//
//   engine.service<NavigationWorld>().findPath(from, to);
//
// It also works on its own, outside a running engine, for a scene that is built but not run (a
// rule of `quietfoot check`):
//
//   NavigationWorld nav(scenes.project().navigation);
//   nav.build(root);
//   if (!nav.isOnMesh(waypoint->position(), 0.5f)) errors.push_back(...);

#include "platform/core/EngineService.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSettings.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;

namespace qf {

class DebugDraw;
class Engine;
class NavAgent;
class SceneObject;

class NavigationWorld : public EngineService {
public:
    /// On its own, for queries on a scene that is not run.
    explicit NavigationWorld(NavigationSettings settings = {});
    /// The engine's service: it records debug drawing when the engine has a DebugDraw.
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    void onBeforeFirstCreate(SceneObject& newRoot) override;
    void onFrame(FrameStage stage, double dt) override;

    const NavigationSettings& settings() const { return settings_; }
    void setSettings(const NavigationSettings& settings) { settings_ = settings; }

    /// Reads the geometry below `root` and builds the whole mesh; agents already listed are placed
    /// on it again. False when nothing below `root` is walkable.
    bool build(const SceneObject& root);
    /// Looks for changed geometry (rebuilding what it touches), then moves the agents.
    void update(double dt);
    /// Moves the agents by `dt` seconds and writes their objects' poses (a node moved by code puts
    /// its agent there first).
    void moveAgents(double dt);
    /// Rebuilds the tiles of changed geometry; returns how many tiles it built. Switching on and off
    /// is seen at once; moves and new shapes of `posesToCompare` colliders a call, in turn (all of
    /// them by default; a frame compares a few, docs/navigation.md).
    int refreshGeometry(std::size_t posesToCompare = SIZE_MAX);
    /// Tiles built by the last refresh (a test's view of the cost).
    int lastRebuiltTiles() const { return lastRebuilt_; }

    const NavMesh& mesh() const { return mesh_; }
    bool hasMesh() const { return !mesh_.empty(); }
    bool isOnMesh(const glm::vec3& p, float tolerance = 0.1f) const { return mesh_.isOnMesh(p, tolerance); }
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p, float reach = 2.0f) const {
        return mesh_.nearestPoint(p, reach);
    }
    std::optional<std::vector<glm::vec3>> findPath(const glm::vec3& from, const glm::vec3& to) const {
        return mesh_.findPath(from, to);
    }
    std::optional<NavRayHit> raycast(const glm::vec3& from, const glm::vec3& to) const {
        return mesh_.raycast(from, to);
    }
    void triangles(std::vector<NavTriangle>& out) const { mesh_.triangles(out); }

    /// Each listed agent's path still to walk, as lines.
    void drawPaths(DebugDraw& draw) const;

private:
    friend class NavAgent;
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    bool place(NavAgent& agent, const glm::vec3& near);
    void unplace(NavAgent& agent);
    bool plan(NavAgent& agent, const glm::vec3& target);
    void applyParams(NavAgent& agent);
    void follow(NavAgent& agent);
    void resetCrowd();

    NavigationSettings settings_;
    NavGeometry geometry_;
    NavMesh mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavAgent*> agents_; ///< live agents; each leaves in its onDisable or destructor
    int lastRebuilt_ = 0;
    Engine* engine_ = nullptr;
};

} // namespace qf
