/*
 * Collects world-space triangles from the scene once, in the constructor, and then answers segment
 * queries against them. add() walks the tree and stores one Blocker, a box with its triangle
 * corners, for each collider that passes its filters. blocked() tests the box first and the
 * triangles only when the box is hit. Later changes to the scene do not reach the stored
 * triangles.
 */
#include "app/stealth/SightBlockers.h"

#include "npc/AI.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tasks/TaskManager.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

// Ends of the segment closer than this are not tested: the eye and the aim point themselves.
constexpr float endMargin = 1e-3f;

// Narrows the stretch t0..t1 of the segment that lies between the box's planes, axis by axis. From
// 0 to 10 with a box from 4 to 6, that axis leaves 0.4 to 0.6. Equality counts as a hit, so a box
// with no thickness can still be hit.
bool segmentHitsBox(const glm::vec3& a, const glm::vec3& b, const NavBounds& box) {
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = a[axis], delta = b[axis] - a[axis];
        // A segment parallel to these planes cannot be divided by delta; it only has to start
        // between them.
        if (delta == 0.0f) {
            if (start < box.min[axis] || start > box.max[axis]) return false;
            continue;
        }
        float enter = (box.min[axis] - start) / delta, leave = (box.max[axis] - start) / delta;
        // Running towards smaller coordinates meets the max plane first, so the two values change
        // places.
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

// Where along a-b (0..1) the segment meets the triangle, or a negative number.
float segmentHitsTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3* tri) {
    const glm::vec3 dir = b - a;
    const glm::vec3 e1 = tri[1] - tri[0], e2 = tri[2] - tri[0];
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // The segment is parallel to the triangle or the triangle has no area. Taking the absolute
    // value lets hits from either side count.
    if (std::abs(det) < 1e-9f) return -1.0f;
    const float inv = 1.0f / det;
    const glm::vec3 s = a - tri[0];
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return -1.0f;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return -1.0f;
    // The value is not clipped to the segment; blocked() accepts it only between its two margins.
    return glm::dot(e2, q) * inv;
}

bool movesWithBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* body = o->component<Rigidbody>(); body && body->enabled()) return true;
    return false;
}

bool activeAsStarted(const SceneObject& object, const std::vector<const SceneObject*>& switchedOn) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf() && std::find(switchedOn.begin(), switchedOn.end(), o) == switchedOn.end())
            return false;
    return true;
}

} // namespace

SightBlockers::SightBlockers(const SceneObject& root, int layerMask) {
    std::vector<const SceneObject*> switchedOn;
    // The list must be complete before the walk, because a manager may come after its surroundings
    // in the tree.
    for (const TaskManager* manager : root.componentsInChildren<TaskManager>(true))
        if (const SceneObject* surroundings = manager->enviroment.get()) switchedOn.push_back(surroundings);
    add(root, layerMask, switchedOn);
}

void SightBlockers::add(const SceneObject& object, int layerMask,
                        const std::vector<const SceneObject*>& switchedOn) {
    // Leaving here drops the whole subtree, as the inactive test below does too.
    if (object.component<AI>()) return;
    if (!object.activeSelf() && std::find(switchedOn.begin(), switchedOn.end(), &object) == switchedOn.end())
        return;
    // With a mask of 5, layers 0 and 2 pass. The mask decides only about this object's own
    // colliders; its children are still visited.
    const bool onMask = (layerMask >> object.layer()) & 1;
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!onMask || !collider || collider->isTrigger() || !collider->enabled() || movesWithBody(object))
            continue;
        if (!activeAsStarted(object, switchedOn)) continue;
        if (!navTriangles(collider->shape(), collider->center(), navPoseOf(object), vertices, triangles))
            continue;
        Blocker blocker;
        // Index 2 reads vertices 6, 7 and 8; writing the corners out lets blocked() step through
        // them in threes.
        for (int index : triangles) {
            const glm::vec3 corner(vertices[index * 3], vertices[index * 3 + 1], vertices[index * 3 + 2]);
            blocker.corners.push_back(corner);
            blocker.box.add(corner);
        }
        blockers_.push_back(std::move(blocker));
    }
    for (const auto& child : object.children()) add(*child, layerMask, switchedOn);
}

bool SightBlockers::blocked(const glm::vec3& from, const glm::vec3& to) const {
    const float length = glm::distance(from, to);
    // So short a segment has nothing left between its margins, and this also keeps a zero length
    // out of the division below.
    if (length <= 2.0f * endMargin) return false;
    // The margin becomes a fraction of the segment: at length 4 it is 0.00025, so hits count
    // between 0.00025 and 0.99975.
    const float margin = endMargin / length;
    for (const Blocker& blocker : blockers_) {
        if (!segmentHitsBox(from, to, blocker.box)) continue;
        for (std::size_t i = 0; i + 2 < blocker.corners.size(); i += 3) {
            const float t = segmentHitsTriangle(from, to, &blocker.corners[i]);
            if (t > margin && t < 1.0f - margin) return true;
        }
    }
    return false;
}

} // namespace qf
