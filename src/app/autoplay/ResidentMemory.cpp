#include "app/autoplay/ResidentMemory.h"

#include <fstream>
#include <unistd.h>

namespace qf {

// Takes the second field of /proc/self/statm, a count of resident pages, times the page size,
// falling back to 4096 bytes when sysconf gives none.
std::optional<std::uint64_t> residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

} // namespace qf
