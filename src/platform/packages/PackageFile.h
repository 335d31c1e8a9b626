#pragma once
// PackageFile: the content-package file format (docs/packages.md). A package is one file:
//
//   QFPK 1\n
//   <length of the manifest in bytes, decimal>\n
//   <the manifest: {"name": "NightProps", "entries": [{"path": "templates.json", "size": 812,
//                                                       "sha256": "<64 hex digits>"}, ...]}>
//   <every entry's bytes, in manifest order, nothing before, between or after>
//
// readPackage checks all of it before anything is used: the header, the manifest's keys and
// values, every entry path (relative, plain characters, no "." or ".." step, no repeats), that
// the sizes add up to exactly the bytes that follow, and each entry's SHA-256. A problem comes back
// as a PackageError naming the package file and the entry.
//
//   auto read = readPackage(bytes, "NightProps.qfpk");
//   if (auto* e = std::get_if<PackageError>(&read)) log.error(e->text());

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qf {

struct PackageError {
    std::string file;  ///< the package file (or the address it came from)
    std::string entry; ///< the entry's path; empty for the header or the manifest as a whole
    std::string reason;
    /// "FILE: entry "ENTRY": REASON", or "FILE: REASON".
    std::string text() const;
};

struct PackageEntry {
    std::string path; ///< "templates.json", "scenes/BonusYard.json", "audio/owl.wav"
    std::string bytes;
};

struct PackageContents {
    std::string name;
    std::vector<PackageEntry> entries;

    const PackageEntry* find(std::string_view path) const;
};

inline constexpr std::string_view packageMagic = "QFPK 1\n";
/// No package, and no manifest, is taken above these sizes.
inline constexpr std::size_t maxPackageBytes = 64u << 20;
inline constexpr std::size_t maxManifestBytes = 1u << 20;

/// The problem with an entry path, or empty when it is fine.
std::string entryPathProblem(std::string_view path);
/// The problem with a package name, or empty when it is fine.
std::string packageNameProblem(std::string_view name);

std::variant<PackageContents, PackageError> readPackage(std::string_view bytes, const std::string& file);
/// The package file of `contents` (paths and the name are assumed checked).
std::string writePackage(const PackageContents& contents);

} // namespace qf
