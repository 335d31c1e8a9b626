/*
 * Turns a scene's colliders into world-space triangles for the navigation mesh and notices when
 * they change. collect walks the object tree and fills the sources and door areas; refresh then
 * compares the sources with their colliders and reports the bounds that differ. Both use
 * readSource, which stores pose, shape and centre beside the triangles made from them, so there is
 * something to compare with later. Door areas are read by collect alone, so a door that moves
 * keeps its old area until the next collect.
 */
#include "platform/navigation/NavGeometry.h"

#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavArea.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

/// What a NavArea above (or on) an object says about it: nothing, left out, or a door.
const NavArea* markOf(const SceneObject& object) {
    // The walk starts at the object itself, so the nearest mark wins: a Door on a child overrides
    // a LeftOut on its parent.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const NavArea* area = o->component<NavArea>()) return area;
    return nullptr;
}

/// Moves with a body, as the physics world sees it: an enabled Rigidbody on it or above it.
bool hasBody(const SceneObject& object) {
    // A disabled body does not end the walk; an enabled one further up still counts.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* body = o->component<Rigidbody>(); body && body->enabled()) return true;
    return false;
}

// boxTriangles indexes the corners in this order, so the two must change together. Corner 5
// (binary 101), for example, lies at +x, -y, +z.
void boxCorners(const glm::vec3& center, const glm::vec3& half, std::vector<glm::vec3>& out) {
    for (int i = 0; i < 8; ++i)
        out.push_back(
            center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
}

// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z. Outward-facing triangles.
constexpr int boxTriangles[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

/// A sphere of radius `r` squashed along `axis` into a capsule of half length `halfLength` between
/// its caps' centres: rings of latitude, the upper half shifted up and the lower down.
void roundedShape(const glm::vec3& center, float r, float halfLength, int axis,
                  std::vector<glm::vec3>& points, std::vector<int>& triangles) {
    constexpr int rings = 6;    // latitude steps from pole to pole
    constexpr int segments = 8; // around the axis
    // Indices start after the points already in the list, so the shape can be appended to others.
    const int first = static_cast<int>(points.size());
    // The two cross axes follow the long one in cyclic order (y, then z, then x), which keeps the
    // triangles' winding the same whichever axis is chosen.
    auto place = [&](float along, float across1, float across2) {
        glm::vec3 p(0.0f);
        p[axis] = along;
        p[(axis + 1) % 3] = across1;
        p[(axis + 2) % 3] = across2;
        points.push_back(center + p);
    };
    place(r + halfLength, 0.0f, 0.0f);
    for (int ring = 1; ring < rings; ++ring) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / rings;
        // The middle ring is not shifted, the rings on either side are. With r 0.4 and halfLength
        // 0.5, ring 2 lies at 0.2 + 0.5 = 0.7, ring 3 at 0 and ring 4 at -0.7.
        const float along = r * std::cos(theta) + (ring * 2 < rings   ? halfLength
                                                   : ring * 2 > rings ? -halfLength
                                                                      : 0.0f);
        for (int s = 0; s < segments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / segments;
            place(along, r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi));
        }
    }
    place(-r - halfLength, 0.0f, 0.0f);
    const int last = static_cast<int>(points.size()) - 1;
    // Rings count from 1 because the first pole takes index `first`. The remainder closes the
    // ring: s = 8 is point 0 again.
    auto ringPoint = [&](int ring, int s) { return first + 1 + (ring - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        triangles.insert(triangles.end(), {first, ringPoint(1, s + 1), ringPoint(1, s)});
        for (int ring = 1; ring + 1 < rings; ++ring)
            triangles.insert(triangles.end(),
                             {ringPoint(ring, s), ringPoint(ring, s + 1), ringPoint(ring + 1, s),
                              ringPoint(ring, s + 1), ringPoint(ring + 1, s + 1), ringPoint(ring + 1, s)});
        triangles.insert(triangles.end(), {last, ringPoint(rings - 1, s), ringPoint(rings - 1, s + 1)});
    }
}

} // namespace

bool navIncludes(const Collider& collider) {
    if (!collider.enabled()) return false;
    for (const SceneObject* o = &collider.object(); o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

NavPose navPoseOf(const SceneObject& object) {
    // Holds the object and up to 63 ancestors; levels above those do not enter the pose.
    const SceneObject* chain[64];
    int depth = 0;
    for (const SceneObject* o = &object; o && depth < 64; o = o->parent()) chain[depth++] = o;
    NavPose pose;
    // Runs from the topmost ancestor down. The position must be updated first, while rotation and
    // scale are still the parent's: under a parent at x = 10 with scale 2 and no rotation, a child
    // at local x = 1 lands at 10 + 2 * 1 = 12.
    for (int i = depth - 1; i >= 0; --i) {
        const Node& n = chain[i]->node();
        pose.position += pose.rotation * (pose.scale * n.localPosition());
        pose.rotation = pose.rotation * n.localRotation();
        pose.scale *= n.localScale();
    }
    return pose;
}

bool navTriangles(const ColliderShape& shape, const glm::vec3& center, const NavPose& pose,
                  std::vector<float>& vertices, std::vector<int>& triangles) {
    vertices.clear();
    triangles.clear();
    std::vector<glm::vec3> points; // in the node's scaled space, scale applied
    // Sizes take the scale's magnitude, so a mirrored object has no negative extents; the centre
    // keeps the sign and is mirrored with it.
    const glm::vec3 s = glm::abs(pose.scale);
    const glm::vec3 c = center * pose.scale;
    switch (shape.kind) {
    case ShapeKind::Box:
        boxCorners(c, 0.5f * shape.size * s, points);
        triangles.assign(std::begin(boxTriangles), std::end(boxTriangles));
        break;
    case ShapeKind::Sphere:
        // The largest axis scale is used for all directions, so the shape stays a sphere under
        // uneven scale.
        roundedShape(c, shape.radius * std::max({s.x, s.y, s.z}), 0.0f, 1, points, triangles);
        break;
    case ShapeKind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        const float r = shape.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // The height includes both caps. Radius 0.5 and height 2 at scale 1 leave 1 - 0.5 = 0.5; a
        // height below twice the radius gives 0, a plain sphere.
        const float half = std::max(0.0f, 0.5f * shape.height * s[axis] - r);
        roundedShape(c, r, half, axis, points, triangles);
        break;
    }
    case ShapeKind::Mesh:
        if (shape.triangles.empty() || !meshProblem(shape.vertices, shape.triangles).empty()) return false;
        // A mesh is placed by its vertices alone; `center` is not added.
        for (const glm::vec3& v : shape.vertices) points.push_back(v * pose.scale);
        triangles.assign(shape.triangles.begin(), shape.triangles.end());
        break;
    }
    vertices.reserve(points.size() * 3);
    for (const glm::vec3& p : points) {
        const glm::vec3 w = pose.position + pose.rotation * p;
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    return !triangles.empty();
}

namespace {

void readSource(NavSource& source, const Collider& collider, bool included) {
    source.included = included;
    source.pose = navPoseOf(collider.object());
    source.shape = collider.shape();
    source.center = collider.center();
    source.bounds = {};
    source.vertices.clear();
    source.triangles.clear();
    source.solid = {};
    // Pose, shape and centre are stored by now even for a collider that is out, since collect
    // still needs them for the extent. Its bounds stay empty, so refresh has no old place to
    // report when it comes in.
    if (!source.included) return;
    if (!navTriangles(source.shape, collider.center(), source.pose, source.vertices, source.triangles)) {
        source.included = false;
        return;
    }
    source.solid = navSolid(source.shape, collider.center(), source.pose);
    for (std::size_t i = 0; i < source.vertices.size(); i += 3)
        source.bounds.add({source.vertices[i], source.vertices[i + 1], source.vertices[i + 2]});
}

NavDoorArea doorArea(const NavBounds& box) {
    NavDoorArea door;
    door.bottom = box.min.y;
    door.top = box.max.y;
    door.bounds = box;
    return door;
}

} // namespace

void NavGeometry::collect(const SceneObject& root) {
    sources_.clear();
    nextPose_ = 0;
    doors_.clear();
    extent_ = {};
    std::vector<float> vertices;
    std::vector<int> triangles;
    auto visit = [&](auto& self, const SceneObject& object) -> void {
        const NavArea* mark = markOf(object);
        for (const auto& component : object.components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            // Whether a collider is tracked is settled here. refresh looks only at tracked ones,
            // so a change of trigger or body takes effect with the next collect.
            if (!collider || collider->isTrigger() || hasBody(object)) continue;
            if (mark) {
                if (mark->kind != NavAreaKind::Door) continue;
                // A door's bounds, from its collider wherever it stands now, active or not.
                if (!navTriangles(collider->shape(), collider->center(), navPoseOf(object), vertices,
                                  triangles))
                    continue;
                NavBounds box;
                for (std::size_t i = 0; i < vertices.size(); i += 3)
                    box.add({vertices[i], vertices[i + 1], vertices[i + 2]});
                doors_.push_back(doorArea(box));
                extent_.add(box);
                continue;
            }
            NavSource source;
            source.collider = const_cast<Collider*>(collider);
            readSource(source, *collider, navIncludes(*collider));
            // Bounds of where it could appear, for the mesh's extent, even while it is out.
            if (navTriangles(source.shape, collider->center(), source.pose, vertices, triangles))
                for (std::size_t i = 0; i < vertices.size(); i += 3)
                    extent_.add({vertices[i], vertices[i + 1], vertices[i + 2]});
            sources_.push_back(std::move(source));
        }
        for (const auto& child : object.children()) self(self, *child);
    };
    visit(visit, root);
}

void NavGeometry::includeAsActive(const SceneObject& switchedOn) {
    for (NavSource& source : sources_) {
        const Collider* collider = source.collider.get();
        if (!collider || source.included || !collider->enabled()) continue;
        bool active = true;
        bool below = false;
        // Each ancestor must be active by its own flag, with switchedOn taken as active whatever
        // its flag says. An inactive object between the collider and switchedOn therefore still
        // keeps it out.
        for (const SceneObject* o = &collider->object(); o && active; o = o->parent()) {
            below = below || o == &switchedOn;
            active = o->activeSelf() || o == &switchedOn;
        }
        // Inclusion is passed as true because navIncludes would still see switchedOn as inactive.
        // The extent needs no update: collect already counted this collider.
        if (active && below) readSource(source, *collider, true);
    }
}

const std::vector<NavBounds>& NavGeometry::refresh(std::size_t posesToCompare) {
    changed_.clear();
    auto changed = [this](const NavBounds& bounds) {
        if (!bounds.empty()) changed_.push_back(bounds);
    };
    // Switching on and off is looked at for every collider; poses and shapes for a few a call, in
    // turn, since composing a pose up the hierarchy is most of the cost.
    const std::size_t count = sources_.size();
    // May run past the end, which the test below wraps around. Taking the minimum with count first
    // keeps the SIZE_MAX default from overflowing the sum.
    const std::size_t poseEnd = nextPose_ + std::min(posesToCompare, count);
    for (std::size_t i = 0; i < count; ++i) {
        NavSource& source = sources_[i];
        const Collider* collider = source.collider.get();
        // The collider is gone: its old place is reported once, then the source is emptied so
        // later calls pass over it.
        if (!collider) {
            if (source.included) changed(source.bounds);
            source.included = false;
            source.bounds = {};
            continue;
        }
        // A running scene's colliders are live exactly when they count (enabled, object active).
        const bool included = collider->isLive();
        if (!included && !source.included) continue;
        if (included && source.included) {
            // The second half covers the turn's wrap to the front. With 10 sources, nextPose_ 8
            // and 4 to compare, poseEnd is 12: sources 8 and 9 pass the first test, 0 and 1 the
            // second, and the next call starts at 2.
            const bool poseTurn = (i >= nextPose_ && i < poseEnd) || i + count < poseEnd;
            if (!poseTurn) continue;
            if (navPoseOf(collider->object()) == source.pose && collider->shape().sameAs(source.shape) &&
                collider->center() == source.center)
                continue;
        }
        // The old bounds must be reported before readSource resets them. Empty bounds are dropped,
        // so a move reports two places and switching on or off reports one.
        changed(source.bounds);
        readSource(source, *collider, navIncludes(*collider));
        changed(source.bounds);
    }
    nextPose_ = count ? poseEnd % count : 0;
    return changed_;
}

} // namespace qf
