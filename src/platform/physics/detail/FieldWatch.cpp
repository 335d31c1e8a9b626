/*
 * Records both the addresses and the present values of a collider's fields, so the watch holds
 * pointers into the collider and its object and must not be used after either is gone.
 */
#include "platform/physics/detail/FieldWatch.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <cstring>

namespace qf::detail {

void FieldWatch::watch(const Collider& c) {
    trigger_ = &c.isTrigger;
    center_ = &c.center;
    layer_ = &c.object().layer;
    triggerWas = c.isTrigger;
    centerWas = c.center;
    layerWas = c.object().layer;
    count_ = 0;
    std::size_t used = 0;
    for (const ShapeField& f : c.shapeFields()) {
        if (!f.at) continue;
        // Room is for four fields and 64 bytes together; a fifth field gives up on copying, and
        // the overflow count then makes changed() report true.
        if (count_ == at_.size() || f.size > 0xff || used + f.size > bytes_.size()) {
            count_ = overflow;
            return;
        }
        at_[count_] = static_cast<const std::byte*>(f.at);
        size_[count_] = static_cast<std::uint8_t>(f.size);
        std::memcpy(bytes_.data() + used, f.at, f.size);
        used += f.size;
        ++count_;
    }
}

} // namespace qf::detail
