// Template members of SceneObject (included from SceneObject.h).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

template <class T>
T* SceneObject::component() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, class Visit>
bool SceneObject::visitInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !visit(t)) return false;
    }
    for (const auto& child : children_) {
        if (!child->template visitInChildren<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* SceneObject::componentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitInChildren<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::componentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    visitInChildren<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::componentInParent() const {
    for (const SceneObject* o = this; o && !o->container_; o = o->parent_) {
        if (o->activeInHierarchy())
            if (T* t = o->component<T>()) return t;
    }
    return nullptr;
}

template <class T>
T& SceneObject::addComponent() {
    const ComponentType& type = typesOf(engine()).template of<T>();
    return static_cast<T&>(attach(std::make_unique<T>(), type));
}

} // namespace qf
