/*
 * Searches an object's descendants recursively by name, trying each child before that child's own
 * subtree; no match gives null.
 */
#include "platform/animation/JointSearch.h"

#include "platform/core/SceneObject.h"

namespace qf {

SceneObject* findJoint(const SceneObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name == name) return child.get();
        if (SceneObject* found = findJoint(*child, name)) return found;
    }
    return nullptr;
}

} // namespace qf
