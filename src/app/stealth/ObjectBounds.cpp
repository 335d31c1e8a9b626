/*
 * Gathers a world box around the colliders of an object and its descendants. addBounds() walks the
 * tree depth first, turns each picked collider into triangles through navTriangles() and grows one
 * shared box by their vertices. Neither the active state of an object nor the enabled state of a
 * collider is looked at.
 */
#include "app/stealth/ObjectBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace qf {

namespace {

bool picked(const Collider& collider, ColliderPick pick) {
    if (pick == ColliderPick::All) return true;
    return collider.isTrigger() == (pick == ColliderPick::Triggers);
}

// The two vectors are scratch space handed down the recursion; only the vertices are read here,
// since a box needs no triangle indices.
void addBounds(const SceneObject& object, ColliderPick pick, NavBounds& box, std::vector<float>& vertices,
               std::vector<int>& triangles) {
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !picked(*collider, pick)) continue;
        if (!navTriangles(collider->shape(), collider->center(), navPoseOf(object), vertices, triangles))
            continue;
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
            box.add({vertices[i], vertices[i + 1], vertices[i + 2]});
    }
    for (const auto& child : object.children()) addBounds(*child, pick, box, vertices, triangles);
}

} // namespace

NavBounds colliderBounds(const SceneObject& object, ColliderPick pick) {
    NavBounds box;
    std::vector<float> vertices;
    std::vector<int> triangles;
    addBounds(object, pick, box, vertices, triangles);
    return box;
}

} // namespace qf
