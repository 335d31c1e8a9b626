#include "tasks/HandReach.h"

#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace qf {

namespace {

constexpr int thrownLayer = 0;   ///< the layer a throw puts an item on: what it will collide with
constexpr int carriedLayer = 22; ///< carried items never block one another
constexpr float skin = 0.01f;    ///< m kept between the item's sphere and what stopped it

Collider* solidCollider(const SceneObject& object) {
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c && c->enabled() && !c->isTrigger()) return c;
    }
    return nullptr;
}

/// The body holding the anchor: the nearest solid collider at or above it.
Collider* holderBody(const Node& anchor) {
    for (const Node* n = &anchor; n; n = n->parent())
        if (Collider* c = solidCollider(n->object())) return c;
    return nullptr;
}

float largest(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

/// A point inside the holder's body, as near the anchor as the body allows.
glm::vec3 bodyMiddle(const Collider& body, glm::vec3 anchor) {
    const Node& node = body.node();
    const glm::vec3 centre = node.transformPoint(body.center());
    const auto* capsule = dynamic_cast<const CapsuleCollider*>(&body);
    if (!capsule) return centre;
    glm::vec3 axisLocal(0.0f);
    axisLocal[std::clamp(capsule->direction(), 0, 2)] = 1.0f;
    const glm::vec3 scale = node.lossyScale();
    const float along = std::abs(scale[std::clamp(capsule->direction(), 0, 2)]);
    const float halfSegment =
        std::max(0.0f, capsule->height() * along * 0.5f - capsule->radius() * largest(scale));
    const glm::vec3 axis = glm::normalize(node.transformDirection(axisLocal));
    const float t = std::clamp(glm::dot(anchor - centre, axis), -halfSegment, halfSegment);
    return centre + axis * t;
}

/// A sphere round the item's first collider, wherever the item is turned.
float boundingRadius(const SceneObject& item) {
    const Collider* collider = item.component<Collider>();
    if (!collider) return 0.0f;
    const glm::vec3 scale = item.node().lossyScale();
    const ColliderShape shape = collider->shape();
    float radius = 0.0f;
    switch (shape.kind) {
    case ShapeKind::Box:
        radius = 0.5f * glm::length(shape.size * glm::abs(scale));
        break;
    case ShapeKind::Sphere:
        radius = shape.radius * largest(scale);
        break;
    case ShapeKind::Capsule:
        radius = std::max(shape.height * 0.5f, shape.radius) * largest(scale);
        break;
    case ShapeKind::Mesh:
        for (const glm::vec3& v : shape.vertices) radius = std::max(radius, glm::length(v * scale));
        break;
    }
    return radius + glm::length(collider->center() * scale);
}

bool belongsTo(const RaycastHit& hit, const SceneObject* holder, const SceneObject& item) {
    const Node& node = hit.object->node();
    return node.belongsTo(item.node()) || (holder && node.belongsTo(holder->node()));
}

/// A sphere round the holder's body, from its middle: what an item within it reaches into.
float bodyReach(const Collider& body) {
    const ColliderShape shape = body.shape();
    const glm::vec3 scale = body.node().lossyScale();
    switch (shape.kind) {
    case ShapeKind::Capsule:
        return shape.radius * largest(scale);
    case ShapeKind::Sphere:
        return shape.radius * largest(scale);
    case ShapeKind::Box:
        return 0.5f * glm::length(shape.size * glm::abs(scale));
    case ShapeKind::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

} // namespace

glm::vec3 reachableHandPosition(const SceneObject& item, Node& anchor) {
    return reachHand(item, anchor).position;
}

HandReach reachHand(const SceneObject& item, Node& anchor) {
    HandReach reach;
    const glm::vec3 target = anchor.position();
    Collider* body = holderBody(anchor);
    reach.holder = body;
    const Node* parent = anchor.parent();
    const glm::vec3 from = body ? bodyMiddle(*body, target) : parent ? parent->position() : target;
    const glm::vec3 way = target - from;
    const float length = glm::length(way);
    const float radius = boundingRadius(item);
    const auto finish = [&](float along) {
        reach.position = from + (length > 0.0f ? way / length : glm::vec3(0.0f)) * along;
        reach.insideHolder = body && along < bodyReach(*body) + radius;
        return reach;
    };
    if (length < 1e-5f) return finish(0.0f);
    const glm::vec3 direction = way / length;

    const PhysicsWorld& physics = item.engine().service<PhysicsWorld>();
    const SceneObject* holder = body ? &body->object() : nullptr;
    const std::uint32_t ownLayer = holder ? LayerMask::of(holder->layer()) : 0u;
    const std::uint32_t blocking = physics.interactionMask(thrownLayer) & ~LayerMask::of(carriedLayer);
    float free = length;
    // The sphere would start inside the holder's own body, so its layer is left out of the sweep;
    // a ray along the middle finds anything else on that layer.
    if (const std::uint32_t others = blocking & ~ownLayer) {
        if (auto hit = physics.sphereCast(from, radius, direction, length, others, QueryTriggers::Ignore))
            free = hit->distance;
    }
    if (const std::uint32_t shared = blocking & ownLayer) {
        // Kept between calls: the guard sweeps every frame and should not allocate (main thread only).
        static std::vector<RaycastHit> hits;
        physics.raycastAll(hits, from, direction, length + radius, shared, QueryTriggers::Ignore);
        for (const RaycastHit& hit : hits)
            if (!belongsTo(hit, holder, item)) free = std::min(free, hit.distance - radius);
        hits.clear();
    }
    if (free >= length) return finish(length);
    return finish(std::clamp(free - skin, 0.0f, length));
}

} // namespace qf
