#pragma once
// What stops the neighbour's sight ray in a level that is built but not run: the solid, static
// colliders on the layers his sight tests, as triangles in world space. Objects below an NPC (his
// own body) and moving bodies are left out; the surroundings a task manager switches on at level
// start count as on (LevelMesh.h says why).
//
//   SightBlockers walls(root, AI::defaultSearchMask);
//   if (!walls.blocked(eye, zoneMiddle)) ... // in plain view

#include "platform/navigation/NavBounds.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class SceneObject;

class SightBlockers {
public:
    SightBlockers(const SceneObject& root, int layerMask);

    /// A blocker lies on the segment from `from` to `to`, short of its ends.
    bool blocked(const glm::vec3& from, const glm::vec3& to) const;

private:
    struct Blocker {
        NavBounds box;
        std::vector<glm::vec3> corners; ///< three per triangle
    };
    void add(const SceneObject& object, int layerMask, const std::vector<const SceneObject*>& switchedOn);
    std::vector<Blocker> blockers_;
};

} // namespace qf
