/*
 * Reduces the scene's lights to one LightSettings: the first live component's values, or the
 * defaults when none is live, with the direction scaled to unit length.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

#include <glm/geometric.hpp>

namespace qf {

void DirectionalLight::describe(TypeInfo<DirectionalLight>& t) {
    t.field("direction", &DirectionalLight::direction);
    t.field("colour", &DirectionalLight::colour);
    t.field("ambient", &DirectionalLight::ambient);
    t.field("groundAmbient", &DirectionalLight::groundAmbient);
    t.field("intensity", &DirectionalLight::intensity);
}

LightSettings DirectionalLight::current(Engine& engine) {
    LightSettings light;
    for (DirectionalLight* l : engine.findComponents<DirectionalLight>()) {
        if (!l->isLive()) continue;
        light = {l->direction, l->colour, l->ambient, l->groundAmbient, l->intensity};
        break;
    }
    float length = glm::length(light.direction);
    // A direction of almost zero length cannot be normalised, so the default one replaces it;
    // colours and intensity stay as set.
    light.direction = length > 1e-6f ? light.direction / length : LightSettings{}.direction;
    return light;
}

} // namespace qf
