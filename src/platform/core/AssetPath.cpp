/*
 * Decides whether an asset path may be opened, in two passes. The first looks at the text alone
 * and refuses it without touching the disk; the second resolves symbolic links in both the root
 * and the target and compares the results. A refusal leaves file empty and error set.
 */
#include "platform/core/AssetPath.h"

#include <algorithm>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

bool holdsControlCharacter(std::string_view text) {
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and count as
    // control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

fs::path withoutTrailingSlash(fs::path path) {
    return path.has_filename() ? path : path.parent_path();
}

bool below(const fs::path& inner, const fs::path& outer) {
    // Whole path steps are compared, not characters, so /g/assets2 is not below /g/assets; a
    // trailing slash would add an empty last step and break the match.
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

} // namespace

AssetFile resolveAssetPath(const fs::path& assetsDir, std::string_view path) {
    AssetFile out;
    const fs::path relative(path);
    if (path.empty()) {
        out.error = "the path is empty";
    } else if (holdsControlCharacter(path)) {
        out.error = "an asset path cannot hold control characters";
    } else if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
               std::any_of(relative.begin(), relative.end(), [](const auto& step) { return step == ".."; })) {
        out.error = "an asset path must be relative and stay inside the assets folder";
    }
    if (!out.error.empty()) return out;
    // Links are followed as far as the path exists; what is left cannot lead anywhere else.
    std::error_code ec;
    const fs::path root = withoutTrailingSlash(fs::weakly_canonical(assetsDir, ec));
    const fs::path target =
        ec ? fs::path() : withoutTrailingSlash(fs::weakly_canonical(assetsDir / relative, ec));
    if (ec) {
        out.error = "cannot follow the path: " + ec.message();
    } else if (!below(target, root)) {
        out.error = "the path leads out of the assets folder (through a symbolic link) to " + target.string();
    } else {
        out.file = assetsDir / relative;
    }
    return out;
}

} // namespace qf
