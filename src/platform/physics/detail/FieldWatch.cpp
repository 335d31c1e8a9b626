#include "platform/physics/detail/FieldWatch.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <cstring>

namespace qf::detail {

namespace {

template <std::size_t N>
bool differs(const std::byte* a, const std::byte* b) {
    return std::memcmp(a, b, N) != 0; // a constant size compiles to a few loads
}

} // namespace

void FieldWatch::watch(const Collider& c) {
    count_ = 0;
    overflow_ = false;
    add(&c.isTrigger, sizeof c.isTrigger);
    add(&c.center, sizeof c.center);
    add(&c.object().layer, sizeof c.object().layer);
    for (const ShapeField& f : c.shapeFields())
        if (f.at) add(f.at, f.size);
}

void FieldWatch::add(const void* at, std::size_t size) {
    std::size_t offset = count_ ? ranges_[count_ - 1].offset + ranges_[count_ - 1].size : 0;
    if (count_ == ranges_.size() || offset + size > bytes_.size()) {
        overflow_ = true;
        return;
    }
    const auto* bytes = static_cast<const std::byte*>(at);
    ranges_[count_++] = {bytes, static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(offset)};
    std::memcpy(bytes_.data() + offset, bytes, size);
}

bool FieldWatch::changed() const {
    if (overflow_) return true;
    for (std::uint8_t i = 0; i < count_; ++i) {
        const Range& r = ranges_[i];
        const std::byte* seen = bytes_.data() + r.offset;
        bool differ = false;
        switch (r.size) {
        case 1:
            differ = *r.at != *seen;
            break;
        case 4:
            differ = differs<4>(r.at, seen);
            break;
        case 8:
            differ = differs<8>(r.at, seen);
            break;
        case 12:
            differ = differs<12>(r.at, seen);
            break;
        case 24:
            differ = differs<24>(r.at, seen);
            break;
        default:
            differ = std::memcmp(r.at, seen, r.size) != 0;
        }
        if (differ) return true;
    }
    return false;
}

} // namespace qf::detail
