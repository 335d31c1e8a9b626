#pragma once
// DirectionalLight: light from far away (the low sun, the moon) falling along `direction`, plus
// the ambient light that fills the shadows: `ambient` from the sky onto faces turned up,
// `groundAmbient` bounced off the ground onto faces turned down, blended between for the rest.
// The renderer uses the first live one; without one it lights the scene as a clear dusk.
//
//   {"type": "DirectionalLight", "fields": {"direction": [0.4, -0.6, 0.7], "colour": "#ffc890"}}

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

namespace qf {

class Engine;

struct LightSettings {
    glm::vec3 direction{0.45f, -0.55f, 0.7f};        ///< the way the light travels, world space
    Colour colour{1.0f, 0.78f, 0.56f, 1.0f};         ///< a low, warm sun
    Colour ambient{0.36f, 0.37f, 0.48f, 1.0f};       ///< the blue of the evening sky
    Colour groundAmbient{0.22f, 0.20f, 0.20f, 1.0f}; ///< what the ground throws back up
    float intensity = 0.9f;
};

class DirectionalLight : public Component {
public:
    glm::vec3 direction = LightSettings{}.direction;
    Colour colour = LightSettings{}.colour;
    Colour ambient = LightSettings{}.ambient;
    Colour groundAmbient = LightSettings{}.groundAmbient;
    float intensity = LightSettings{}.intensity;

    static void describe(TypeInfo<DirectionalLight>& t);

    /// The first live light's settings (its direction normalised), or the dusk defaults.
    static LightSettings current(Engine& engine);
};

} // namespace qf
