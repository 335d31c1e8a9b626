/*
 * Turns layer names into a query mask by looking up each name's number and setting its bit.
 */
#include "platform/physics/LayerMask.h"

#include "platform/scene/ProjectSettings.h"

namespace qf {

std::optional<std::uint32_t> LayerMask::named(const ProjectSettings& project,
                                              std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = project.layerNamed(name);
        // One unknown name voids the result, rather than yielding a mask that silently lacks a
        // layer.
        if (layer < 0) return std::nullopt;
        mask |= of(layer);
    }
    return mask;
}

} // namespace qf
