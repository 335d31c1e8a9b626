#pragma once
// Sky: the colour of the sky behind the scene, from the horizon up to the zenith, and the haze
// that fades far things into the horizon's colour. With a live Sky the renderer paints that
// gradient (and a glow where the light comes from) wherever nothing was drawn, instead of the
// camera's flat clear colour; without one, the clear colour is the sky and the haze's colour.
//
//   {"type": "Sky", "fields": {"zenith": "#1c2048", "horizon": "#d98c6a", "fogDensity": 0.02}}

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <optional>

namespace qf {

class Engine;

struct SkySettings {
    Colour zenith{0.11f, 0.12f, 0.28f, 1.0f};  ///< straight up
    Colour horizon{0.85f, 0.55f, 0.42f, 1.0f}; ///< at eye level; far things fade into it
    Colour below{0.30f, 0.26f, 0.30f, 1.0f};   ///< under the horizon, where no ground was drawn
    float fogDensity = 0.018f;                 ///< per metre: half-way at about 40 m
};

class Sky : public Component {
public:
    Colour zenith = SkySettings{}.zenith;
    Colour horizon = SkySettings{}.horizon;
    Colour below = SkySettings{}.below;
    float fogDensity = SkySettings{}.fogDensity;

    static void describe(TypeInfo<Sky>& t);
    void validate(std::vector<std::string>& problems) const override;

    /// The first live sky's settings, or none.
    static std::optional<SkySettings> current(Engine& engine);
};

} // namespace qf
