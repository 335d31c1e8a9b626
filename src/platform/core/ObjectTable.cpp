/*
 * Hands out handles for live objects. add() reuses the slot freed last, or appends one, and stamps
 * it with a fresh serial; remove() clears the entry, so old handles stop matching.
 */
#include "platform/core/ObjectTable.h"

#include <atomic>
#include <cassert>

namespace qf {

namespace {
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    // The first serial is 1, because 0 means no object.
    return ++counter;
}
} // namespace

Handle ObjectTable::add(Object* object) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.object = object;
    e.serial = nextSerial();
    return {slot, e.serial};
}

void ObjectTable::remove(Handle handle) {
    assert(resolve(handle) != nullptr);
    Entry& e = entries_[handle.slot];
    e.object = nullptr;
    e.serial = 0;
    free_.push_back(handle.slot);
}

} // namespace qf
