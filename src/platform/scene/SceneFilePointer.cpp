/*
 * Derives a JSON pointer from where an object sits in the tree, recursing up through the parents
 * to the container and adding a step per level on the way back.
 */
#include "platform/scene/SceneFilePointer.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneError.h"

namespace qf {

std::string sceneFilePointer(const SceneObject& object) {
    if (object.isContainer() || !object.parent()) return "";
    const SceneObject& parent = *object.parent();
    std::string index = pointerStep(object.siblingIndex());
    if (!parent.isContainer()) return sceneFilePointer(parent) + "/children" + index;
    // The container's name tells the sections apart: the second top object gives "/objects/1", and
    // its first child "/objects/1/children/0".
    return (parent.name == templatesContainerName ? "/templates" : "/objects") + index;
}

std::string sceneFilePointer(const Component& component, std::string_view field) {
    const auto& components = component.object().components();
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != &component) ++index;
    std::string out = sceneFilePointer(component.object()) + "/components" + pointerStep(index);
    if (!field.empty()) out += "/fields" + pointerStep(std::string(field));
    return out;
}

} // namespace qf
