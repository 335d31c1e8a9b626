#include "platform/physics/detail/FieldWatch.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <cstring>

namespace qf::detail {

namespace {

template <std::size_t N>
bool differs(const void* a, const void* b) {
    return std::memcmp(a, b, N) != 0; // a constant size compiles to a few loads
}

} // namespace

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

bool FieldWatch::changed() const {
    // Bytes, not values: a float that reads equal but is stored differently (-0 and 0) counts as
    // a change and is then compared in full.
    return *trigger_ != triggerWas || differs<sizeof(glm::vec3)>(center_, &centerWas) ||
           *layer_ != layerWas || shapeChanged();
}

bool FieldWatch::shapeChanged() const {
    if (count_ == overflow) return true;
    const std::byte* seen = bytes_.data();
    for (std::uint8_t i = 0; i < count_; ++i) {
        const std::byte* now = at_[i];
        bool differ = false;
        switch (size_[i]) {
        case 4:
            differ = differs<4>(now, seen);
            break;
        case 12:
            differ = differs<12>(now, seen);
            break;
        default:
            differ = std::memcmp(now, seen, size_[i]) != 0;
        }
        if (differ) return true;
        seen += size_[i];
    }
    return false;
}

} // namespace qf::detail
