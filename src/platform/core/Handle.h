#pragma once
// A handle names one live engine object (scene object or component): a slot in the engine's object
// table plus a serial that is unique within the process, so a stale handle, or one left over from
// another engine, never resolves.

#include <cstdint>

namespace qf {

struct Handle {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0; ///< 0 means "no object"

    bool valid() const { return serial != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

} // namespace qf
