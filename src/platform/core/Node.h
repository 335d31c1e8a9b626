#pragma once
// Node: the spatial part of a scene object. Local position, rotation and scale relative to the
// parent; world values are computed through the parent chain. Directions follow the engine's
// convention: +x right, +y up, +z forward. Angles at this API are in degrees.
//
// A node's parent and children are its scene object's; the node is never created on its own.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

namespace qf {

class SceneObject;

class Node {
public:
    explicit Node(SceneObject& owner) : owner_(&owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& object() const { return *owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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
    SceneObject* owner_;
};

} // namespace qf
