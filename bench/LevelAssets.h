#pragma once
// The assets folder the benchmarks load the level from: QF_ASSETS, else ./assets, else the
// repository's above the binary.

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qf::bench {

inline std::filesystem::path levelAssetsDir() {
    namespace fs = std::filesystem;
    if (const char* given = std::getenv("QF_ASSETS")) return given;
    if (fs::exists("assets/scenes/Gameplay.json")) return "assets";
    std::error_code ignored;
    for (fs::path dir = fs::read_symlink("/proc/self/exe", ignored).parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (fs::exists(dir / "assets/scenes/Gameplay.json")) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    return "assets";
}

} // namespace qf::bench
