/*
 * Registers the sky's fields by name, checks them, and hands out the first live component's
 * colours and haze as a plain copy.
 */
#include "platform/render/Sky.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace qf {

void Sky::describe(TypeInfo<Sky>& t) {
    t.field("zenith", &Sky::zenith);
    t.field("horizon", &Sky::horizon);
    t.field("below", &Sky::below);
    t.field("fogDensity", &Sky::fogDensity);
}

void Sky::validate(std::vector<std::string>& problems) const {
    // Negated so that NaN, which fails every such comparison, is reported as well.
    if (!(fogDensity >= 0.0f)) problems.push_back("fogDensity must be 0 or more");
}

std::optional<SkySettings> Sky::current(Engine& engine) {
    for (Sky* s : engine.findComponents<Sky>()) {
        if (!s->isLive()) continue;
        return SkySettings{s->zenith, s->horizon, s->below, std::max(s->fogDensity, 0.0f)};
    }
    return std::nullopt;
}

} // namespace qf
