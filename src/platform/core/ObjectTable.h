#pragma once
// The engine's table of live objects, the one place a handle turns back into a pointer.
// Slots are reused; serials never are (they come from one process-wide counter).

#include "platform/core/Handle.h"

#include <vector>

namespace qf {

class Object;

class ObjectTable {
public:
    Handle add(Object* object);
    void remove(Handle handle);
    Object* resolve(Handle handle) const {
        if (handle.slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[handle.slot];
        return e.serial == handle.serial ? e.object : nullptr;
    }
    std::size_t liveCount() const { return entries_.size() - free_.size(); }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint64_t serial = 0;
    };
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
};

} // namespace qf
