#pragma once
// Node: the spatial part of a scene object. Local position, rotation and scale relative to the
// parent; world values are computed through the parent chain. Directions follow the engine's
// convention: +x right, +y up, +z forward. Angles at this API are in degrees.
//
// A node's parent and children are its scene object's; the node is never created on its own.
//
// The local pose changes through the setters only, so that every change is seen: each change, and
// each change of parent, notes the node in the engine's NodeChangeLog (once until it is drained).
// What lies below a noted node moved with it.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

namespace qf {

class NodeChangeLog;
class SceneObject;

class Node {
public:
    explicit Node(SceneObject& owner) : owner_(&owner) {}
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& object() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& local);
    void setLocalRotation(const glm::quat& local);
    void setLocalScale(const glm::vec3& local);
    /// Notes the node as changed without changing it (its parent changed).
    void markChanged();

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 lossyScale() const;

    /// Euler angles in degrees, each in [0, 360), of the world and local rotation.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
    void rotate(const glm::vec3& localEulerDegrees);

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    /// The parent node, or none for a node at the top of its scene.
    Node* parent() const;
    std::size_t childCount() const;
    Node& child(std::size_t index) const;
    /// The topmost ancestor below the scene itself (the node itself when it has no parent).
    Node& root();
    /// True when this node is `other` or lies below it.
    bool belongsTo(const Node& other) const;
    void setParent(Node* parent, bool keepWorld = true);

private:
    friend class NodeChangeLog;

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    static constexpr std::size_t notNoted = static_cast<std::size_t>(-1);
    std::size_t noted_ = notNoted; ///< its place in the change log until the log is drained
};

} // namespace qf
