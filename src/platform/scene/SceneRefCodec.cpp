/*
 * Converts object references to and from JSON path strings by way of the scene path functions,
 * using the roots given at construction.
 */
#include "platform/scene/SceneRefCodec.h"

namespace qf {

Json SceneRefCodec::encode(const SceneObject* target) const {
    if (!target) return nullptr;
    return scenePathOf(roots_, *target);
}

// Null has two meanings: with error left untouched it is a valid empty reference, with error set
// it is a failure.
SceneObject* SceneRefCodec::decode(const Json& value, std::string& error) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "expected a scene path or null, got " + jsonKindName(value);
        return nullptr;
    }
    const auto& path = value.get_ref<const std::string&>();
    std::string why;
    SceneObject* target = resolveScenePath(roots_, path, &why);
    if (!target) error = "no object at \"" + path + "\": " + why;
    return target;
}

} // namespace qf
