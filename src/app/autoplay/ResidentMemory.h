#pragma once
// The process's resident memory, for the soak's flat-memory figure (Linux: /proc/self/statm).

#include <cstdint>
#include <optional>

namespace qf {

/// Bytes resident now; none where the system does not tell.
std::optional<std::uint64_t> residentBytes();

} // namespace qf
