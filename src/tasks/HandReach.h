#pragma once
// Where a carried item may be without reaching into solid geometry. The hand anchor hangs ahead
// of the eye, further out than the body is wide: standing flush against a wall it lies inside the
// wall, or beyond a thin one. An item is therefore only ever placed where it can get to from
// inside the body that holds it: a sphere round the item is swept from the body's middle toward
// the anchor and stops short of the first solid thing a thrown item would hit.

#include <glm/vec3.hpp>

namespace qf {

class Collider;
class Node;
class SceneObject;

/// Where the sweep left the item, and whether it ends up reaching into the holder's body.
struct HandReach {
    glm::vec3 position{0.0f};
    Collider* holder = nullptr; ///< the holder's body, if any
    bool insideHolder = false;  ///< the item's sphere there overlaps the holder's body
};

/// The same as reachableHandPosition, with what the sweep found of the holder's body.
HandReach reachHand(const SceneObject& item, Node& anchor);

/// The point on the way from the holder's body to `anchor` nearest the anchor where `item`
/// (bounded by a sphere round its first collider) touches nothing solid: the anchor itself when
/// the way is clear. The holder is the nearest object at or above the anchor with a solid
/// collider (a capsule's middle is the point of its axis nearest the anchor); with none, the
/// sweep starts at the anchor's parent.
glm::vec3 reachableHandPosition(const SceneObject& item, Node& anchor);

} // namespace qf
