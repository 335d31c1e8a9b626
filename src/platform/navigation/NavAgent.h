#pragma once
// NavAgent: a character that walks the navigation mesh, one agent of the navigation world's
// crowd. Its object follows it once per frame by scaled frame time and turns toward its travel
// while it moves (docs/navigation.md).
//
// - A new or moved agent is placed at the nearest point on the mesh (within 2 m across); until it
//   is, isOnNavMesh() is false and it goes nowhere.
// - setDestination takes the mesh point nearest `p` (within 1 m across); it returns false, keeping
//   the path it had, when there is none near or the agent cannot reach it (no partial paths).
// - stop() halts it at once, keeping its path; resume() walks on; a new destination does not
//   resume a stopped agent. On arrival (within stoppingDistance, at least 0.1 m) the path ends.
// - warp(p) puts it at the mesh point nearest `p` and plans its path again from there; with no
//   mesh near `p` it returns false and stays.
//
//   auto& agent = npc.addComponent<NavAgent>();
//   agent.speed = 6.0f;
//   if (agent.isOnNavMesh() && agent.setDestination(waypoint)) ...

#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class NavigationWorld;

class NavAgent : public Component {
public:
    float speed = 3.5f;           ///< metres per second
    float acceleration = 8.f;     ///< metres per second squared
    float radius = 0.4f;          ///< metres, for keeping clear of other agents
    float height = 1.8f;          ///< metres
    float stoppingDistance = 0.f; ///< metres short of the destination where the path ends

    bool isOnNavMesh() const;
    bool setDestination(const glm::vec3& p);
    /// The mesh point it heads for (the last destination accepted); its own position before any.
    glm::vec3 destination() const;
    void stop();
    void resume();
    bool isStopped() const { return stopped_; }
    /// A path exists and is not walked yet.
    bool hasPath() const { return hasPath_; }
    /// Metres left along the path; 0 without one.
    float remainingDistance() const;
    /// Metres per second, world space; zero while not on the mesh.
    glm::vec3 velocity() const;
    bool warp(const glm::vec3& p);

    /// The corners of the path still to walk, from its position on (empty without a path).
    void pathCorners(std::vector<glm::vec3>& out) const;

    static void describe(TypeInfo<NavAgent>& t);
    void onEnable() override;
    void onDisable() override;
    ~NavAgent() override;

private:
    friend class NavigationWorld;
    NavigationWorld* world() const;

    NavigationWorld* joined_ = nullptr; ///< the world it is listed in while live
    int slot_ = -1;                     ///< its crowd agent, or -1 while not on the mesh
    glm::vec3 placedAt_{0.0f};          ///< where it last put its node
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    mutable std::vector<glm::vec3> corners_; ///< scratch of remainingDistance, kept to spare allocations
};

} // namespace qf
