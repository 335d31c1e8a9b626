/*
 * Maps an address and version to a file name in one flat folder and looks after that folder. There
 * is no index: the name alone ties a file to its download.
 */
#include "platform/packages/PackageCache.h"

#include "platform/packages/Sha256.h"

#include <cstdlib>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

fs::path PackageCache::defaultFolder() {
    // A relative XDG_CACHE_HOME is passed over, as the XDG rules ask; it would make the cache
    // depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "quietfoot" / "packages";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "quietfoot" / "packages";
    return {};
}

fs::path PackageCache::fileFor(std::string_view address, std::int64_t version) const {
    return folder_ / (sha256Hex(address).substr(0, 40) + ".v" + std::to_string(version) + ".qfpk");
}

// Lies in the same folder as the final file, so the later rename stays within one file system.
fs::path PackageCache::partFileFor(std::string_view address, std::int64_t version) const {
    fs::path file = fileFor(address, version);
    file += ".part";
    return file;
}

std::string PackageCache::prepare() const {
    if (folder_.empty()) return "no package cache folder (set XDG_CACHE_HOME or HOME, or pass --data-dir)";
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return "cannot make the package cache folder " + folder_.string() + ": " + ec.message();
    return {};
}

int PackageCache::clear() const {
    int removed = 0;
    std::error_code ec;
    // A missing folder sets ec and gives 0. Failed removals use their own error code, so the walk
    // goes on.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".qfpk") && !name.ends_with(".qfpk.part")) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace qf
