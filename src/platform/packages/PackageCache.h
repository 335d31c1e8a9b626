#pragma once
// PackageCache: where downloaded packages are kept. Each one is the file
// "<first 40 hex digits of the address's SHA-256>.v<version>.qfpk" directly in the cache folder,
// so no address can name a path: its characters never reach the file system. A download is
// written to the same name plus ".part" and renamed into place only once it has been checked, so
// a file without ".part" is always a whole package that was checked when it was stored.
//
//   PackageCache cache(PackageCache::defaultFolder());
//   cache.fileFor("http://127.0.0.1:8000/NightProps.qfpk", 5); // .../3f1a...c2.v5.qfpk

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

class PackageCache {
public:
    explicit PackageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// $XDG_CACHE_HOME/quietfoot/packages, else ~/.cache/quietfoot/packages; empty without either.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileFor(std::string_view address, std::int64_t version) const;
    std::filesystem::path partFileFor(std::string_view address, std::int64_t version) const;
    /// Makes the folder; the problem when it cannot.
    std::string prepare() const;
    /// Removes every cached package and left-over part file (nothing else in the folder).
    /// Returns the number of files removed.
    int clear() const;

private:
    std::filesystem::path folder_;
};

} // namespace qf
