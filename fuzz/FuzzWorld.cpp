/*
 * Shared support for the fuzz targets: it finds the repository's assets, keeps one scratch folder
 * per process, turns raw fuzzer bytes into a file or a text view, and builds an engine with the
 * project loaded. A target that needs a file can combine scratchFolder() with writeInput(), while
 * one that parses text directly uses inputText().
 */
#include "FuzzWorld.h"

#include "app/CommonOptions.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace qf::fuzz {

namespace fs = std::filesystem;

fs::path sourceAssets() {
    return fs::path(QF_SOURCE_DIR) / "assets";
}

namespace {

// Removed when the process ends normally (a crash leaves it, with the input that crashed).
struct Scratch {
    fs::path folder;
    Scratch() {
        std::error_code ec;
        // /dev/shm is held in memory on Linux, which spares the disk when inputs are rewritten
        // many times; without it the ordinary temporary folder serves.
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("qf-fuzz-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

} // namespace

fs::path scratchFolder() {
    // Created on the first call and shared by later ones, so the folder exists only in processes
    // that ask for it.
    static const Scratch scratch;
    return scratch.folder;
}

void writeInput(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    // The stream is a temporary, so the file is closed by the end of this statement; truncating
    // keeps a shorter input from leaving the tail of a longer one.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A view, not a copy: it is valid only as long as the fuzzer's buffer, and no terminating zero
// follows it.
std::string_view inputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::unique_ptr<Engine> makeFuzzEngine() {
    CommonOptions common;
    common.assetsDir = sourceAssets();
    auto engine = makeEngine(common, false);
    engine->service<SceneManager>().loadProject();
    return engine;
}

} // namespace qf::fuzz
