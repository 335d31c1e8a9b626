/*
 * Writes references as scene paths and reads them back through the resolver, keeping the message
 * of a well-formed path that found nothing.
 */
#include "app/scenario/ScenarioRefCodec.h"

#include "platform/scene/ScenePath.h"

namespace qf {

Json ScenarioRefCodec::encode(const SceneObject* target) const {
    return target ? Json(scenePathOf(*target)) : Json(nullptr);
}

SceneObject* ScenarioRefCodec::decode(const Json& value, std::string& error) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "expected a path, got " + jsonKindName(value);
        return nullptr;
    }
    auto found = paths_.resolve(value.get<std::string>());
    if (!found.object) {
        error = found.error;
        // Later successes do not clear this.
        if (!found.malformed) missing_ = found.error;
    }
    return found.object;
}

} // namespace qf
