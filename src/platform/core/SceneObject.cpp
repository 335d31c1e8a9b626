/*
 * Keeps the object tree: each object owns its children and components, and points back to its
 * parent without owning it. Whether an object is active is derived by climbing to its container,
 * not stored. setActive and setParent therefore compare that answer before and after the change,
 * and tell the engine to wake or sleep the object only when it differs.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cassert>

namespace qf {

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : Object(engine), name(std::move(objectName)), node_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then own components, so nothing below outlives what it belongs to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// One inactive object on the way up makes the answer false. Otherwise the nearest container
// decides by being live or not.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
        if (o->container_) return o->live_;
    }
    return false; // not below a live container: still being built, or detached
}

void SceneObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // Goes by index and rereads the size, so a hook that adds a component cannot invalidate the
    // loop.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->onFieldsChanged();
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    // Below an inactive parent both answers are false: the flag is stored, but no hook is due
    // until the parent wakes.
    if (was == now) return;
    if (now) {
        engine().wake(*this);
    } else {
        engine().sleep(*this);
    }
}

Component& SceneObject::addComponent(const ComponentType& type) {
    assert(type.create && "abstract component types cannot be added");
    return attach(type.create(), type);
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    c.hooks_ = type.hooks;
    componentHooks_ |= type.hooks;
    components_.push_back(std::move(component));
    // The engine is told last, when the component already knows its object, type and hooks and is
    // in the list.
    engine().componentAttached(c);
    return c;
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& child : children_)
        if (child->name == childName) return child.get();
    return nullptr;
}

// Returns 0 for an object without a parent as well as for a first child.
std::size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::setParent(SceneObject& newParent, bool keepWorld) {
    if (&newParent == parent_ || &newParent == this) return;
    // Climbs from the new parent to the top. Meeting this object there means the move would make a
    // ring that owns itself and is cut off from the scene.
    for (const SceneObject* o = &newParent; o; o = o->parent_) {
        if (o == this) {
            engine().log().error("scene: cannot move \"" + name + "\" below its own child");
            return;
        }
    }
    // The world pose and the active state must be read while the old parent is still in place.
    glm::vec3 position = node_.position();
    glm::quat rotation = node_.rotation();
    bool was = activeInHierarchy();
    if (!parent_) return; // containers stay where they are
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the slot is erased; erasing it first would delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    // Only position and rotation are kept. The local scale stays, so the world scale may change
    // with the parent.
    if (keepWorld) node_.setPositionAndRotation(position, rotation);
    node_.markChanged(); // what it moves with may have changed, even where its pose did not
    bool now = activeInHierarchy();
    // Comes last, so that hooks run with the new parent and the final pose in place.
    if (was != now) now ? engine().wake(*this) : engine().sleep(*this);
}

std::string SceneObject::path() const {
    std::string out;
    pathInto(out);
    return out;
}

// Measures the path first, then fills it from the end while climbing, so the string is sized once.
// For A/B/C the length is 3 + 2 = 5: C goes to 4, B to 2 and A to 0, with slashes at 3 and 1.
// Containers are left out.
void SceneObject::pathInto(std::string& out) const {
    std::size_t length = 0;
    std::size_t names = 0;
    for (const SceneObject* o = this; o && !o->container_; o = o->parent_, ++names) length += o->name.size();
    // The check matters for a container itself: it has no names, and names - 1 would wrap around.
    if (names > 1) length += names - 1;
    out.resize(length);
    std::size_t end = length;
    for (const SceneObject* o = this; o && !o->container_; o = o->parent_) {
        end -= o->name.size();
        o->name.copy(out.data() + end, o->name.size());
        if (end > 0) out[--end] = '/';
    }
}

} // namespace qf
