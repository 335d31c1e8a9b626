/*
 * Steps one level down the hierarchy: a child's offset is scaled, then rotated, then translated.
 */
#include "platform/physics/detail/ScenePose.h"

#include "platform/core/Node.h"

namespace qf::detail {

ScenePose ScenePose::then(const Node& child) const {
    return {position + rotation * (scale * child.localPosition()), rotation * child.localRotation(),
            scale * child.localScale()};
}

} // namespace qf::detail
