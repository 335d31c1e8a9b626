/*
 * Builds a SceneError with an empty first field, a scene file pointer and the worded message. The
 * component overload points at the component itself but names the object that carries it, since
 * only objects have a path here.
 */
#include "app/stealth/StealthFinding.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneFilePointer.h"

namespace qf {

std::string quotedPath(const SceneObject& object) {
    return "\"" + object.path() + "\"";
}

SceneError stealthFinding(std::string_view rule, const SceneObject& object, std::string_view what) {
    return {"", sceneFilePointer(object),
            std::string(rule) + ": " + quotedPath(object) + " " + std::string(what)};
}

SceneError stealthFinding(std::string_view rule, const Component& component, std::string_view what) {
    return {"", sceneFilePointer(component),
            std::string(rule) + ": " + quotedPath(component.object()) + " " + std::string(what)};
}

} // namespace qf
