#pragma once
// The physics queries (rays, sphere sweeps, line tests) over a BulletScene. Each reports
// colliders, never bodies: a hit on a body names the part it struck. Included by the physics
// .cpp files only.

#include "platform/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace qf::detail {

class BulletScene;

struct QueryFilter {
    std::uint32_t layerMask = ~0u;
    QueryTriggers triggers = QueryTriggers::Collide;
};

/// Every collider along the ray into `out`, nearest first (equal distances: older collider first).
std::size_t raycastAll(const BulletScene& scene, std::vector<RaycastHit>& out, glm::vec3 origin,
                       glm::vec3 direction, float maxDistance, QueryFilter filter);
std::optional<RaycastHit> raycastFirst(const BulletScene& scene, glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance, QueryFilter filter);
std::optional<RaycastHit> sphereCast(const BulletScene& scene, glm::vec3 origin, float radius,
                                     glm::vec3 direction, float maxDistance, QueryFilter filter);
bool lineTest(const BulletScene& scene, glm::vec3 from, glm::vec3 to, QueryFilter filter);

} // namespace qf::detail
