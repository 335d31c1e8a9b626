/*
 * World values are computed on each call by recursing up the parent chain, and nothing is cached,
 * so their cost grows with depth. World setters convert into the parent's space and end in the
 * local setters, which note the node in the change log. A container counts as no parent, so the
 * local pose of a node directly below one is also its world pose.
 */
#include "platform/core/Node.h"

#include "platform/core/Engine.h"
#include "platform/core/NodeChangeLog.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace qf {

Object* RefTraits<SceneObject>::toObject(SceneObject* object) {
    return object;
}
// The cast is unchecked: the handle must have been made from a SceneObject, as Ref's constructors
// ensure.
SceneObject* RefTraits<SceneObject>::fromObject(Object* object) {
    return static_cast<SceneObject*>(object);
}
Object* RefTraits<Node>::toObject(Node* node) {
    return &node->object();
}
Node* RefTraits<Node>::fromObject(Object* object) {
    return &static_cast<SceneObject*>(object)->node();
}

Node::~Node() {
    // The log holds raw pointers, so a noted node has to leave it before its memory goes.
    if (noted_ != notNoted) owner_->engine().nodeChanges().forget(*this);
}

void Node::markChanged() {
    // A node already in the log is not added again, so many changes between two drains cost one
    // entry.
    if (noted_ == notNoted) owner_->engine().nodeChanges().note(*this);
}

void Node::setLocalPosition(const glm::vec3& local) {
    localPosition_ = local;
    markChanged();
}

void Node::setLocalRotation(const glm::quat& local) {
    localRotation_ = local;
    markChanged();
}

void Node::setLocalScale(const glm::vec3& local) {
    localScale_ = local;
    markChanged();
}

Node* Node::parent() const {
    SceneObject* p = owner_->parent();
    return p && !p->isContainer() ? &p->node() : nullptr;
}

std::size_t Node::childCount() const {
    return owner_->children().size();
}

// An index out of range throws, since at() checks it.
Node& Node::child(std::size_t index) const {
    return owner_->children().at(index)->node();
}

Node& Node::root() {
    Node* n = this;
    while (Node* p = n->parent()) n = p;
    return *n;
}

bool Node::belongsTo(const Node& other) const {
    for (const Node* n = this; n; n = n->parent())
        if (n == &other) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    // Finds the container this object lives below, so that a null parent moves the node to the top
    // of that container instead of detaching it. Without a container, a null parent changes
    // nothing.
    SceneObject* container = owner_;
    while (container && !container->isContainer()) container = container->parent();
    SceneObject* target = parent ? &parent->object() : container;
    if (target) owner_->setParent(*target, keepWorld);
}

glm::vec3 Node::position() const {
    const Node* p = parent();
    if (!p) return localPosition_;
    // Scale, then rotate, then move: local (1,0,0) under an unrotated parent at (10,0,0) with
    // scale 2 gives (12,0,0).
    return p->position() + p->rotation() * (p->lossyScale() * localPosition_);
}

void Node::setPosition(const glm::vec3& world) {
    const Node* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    glm::vec3 scale = p->lossyScale();
    glm::vec3 local = glm::inverse(p->rotation()) * (world - p->position());
    // Undoes position() in reverse order: world x 12 gives (12 - 10) / 2 = 1. On an axis the
    // parent scales to zero no local value could reach the point, so 0 is stored instead of an
    // infinity or NaN.
    for (int i = 0; i < 3; ++i) local[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
    setLocalPosition(local);
}

glm::quat Node::rotation() const {
    const Node* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Node::setRotation(const glm::quat& world) {
    const Node* p = parent();
    // Normalizing keeps rounding errors from building up over repeated sets.
    setLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world));
}

void Node::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Both conversions depend on the parent alone, so the second call does not disturb the first.
    setPosition(position);
    setRotation(rotation);
}

// Multiplies the scales axis by axis and ignores rotations between them, so the skew of a turned
// child below an unevenly scaled parent is not represented.
glm::vec3 Node::lossyScale() const {
    const Node* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Node::eulerAngles() const {
    return eulerAnglesDegrees(rotation());
}
void Node::setEulerAngles(const glm::vec3& degrees) {
    setRotation(eulerDegrees(degrees));
}
glm::vec3 Node::localEulerAngles() const {
    return eulerAnglesDegrees(localRotation_);
}
void Node::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(eulerDegrees(degrees));
}

glm::vec3 Node::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Node::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Node::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

void Node::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // A target within a millionth of a unit gives no usable direction; the rotation then stays as
    // it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

void Node::rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the node's own axes; on the left it would turn about
    // the parent's.
    setLocalRotation(glm::normalize(localRotation_ * eulerDegrees(localEulerDegrees)));
}

glm::mat4 Node::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position()) * glm::toMat4(rotation());
    return glm::scale(m, lossyScale());
}

glm::vec3 Node::transformPoint(const glm::vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

glm::vec3 Node::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(rotation()) * (world - position());
    glm::vec3 scale = lossyScale();
    for (int i = 0; i < 3; ++i) local[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
    return local;
}

glm::vec3 Node::inverseTransformDirection(const glm::vec3& world) const {
    // Scale is left out, so the vector's length is kept.
    return glm::inverse(rotation()) * world;
}

} // namespace qf
