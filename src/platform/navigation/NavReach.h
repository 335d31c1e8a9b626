#pragma once
// NavReach: the part of a navigation mesh a walker reaches from some points, when certain places
// are barred (a shut gate, a pane not yet broken, a prop in the way). A step from one polygon to
// its neighbour is barred when the edge they share passes through a barred box. `quietfoot check`
// uses it to walk a level's task chain the way a player must.
//
//   NavReach reach(mesh, starts, {gateBox});
//   if (!reach.reaches(key.position(), 1.5f)) ... // the key lies behind the gate

#include "platform/navigation/NavBounds.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <unordered_set>

namespace qf {

class NavMesh;

class NavReach {
public:
    /// Floods the mesh from the polygons nearest each of `from` (within `startReach` metres across).
    NavReach(const NavMesh& mesh, std::span<const glm::vec3> from, std::span<const NavBounds> barred,
             float startReach = 2.0f);

    /// Some reached polygon lies within `reach` metres of `p` across (and the agent's height up or
    /// down): a walker gets that close.
    bool reaches(const glm::vec3& p, float reach) const;
    std::size_t polygonCount() const { return reached_.size(); }

private:
    const NavMesh& mesh_;
    std::unordered_set<std::uint64_t> reached_;
};

} // namespace qf
