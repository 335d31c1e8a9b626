// Asset paths lead to files inside the assets folder, symbolic links followed, or are refused.

#include "platform/core/AssetPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace qf {
namespace {

namespace fs = std::filesystem;

// Builds a real tree with links for each test. The process id in the name separates test processes
// running at once, and the first removal clears what an earlier process with the same id may have
// left.
class AssetPathTest : public ::testing::Test {
protected:
    AssetPathTest() : root_(fs::temp_directory_path() / ("qf-asset-path-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(assets_ / "audio");
        fs::create_directories(root_ / "elsewhere");
        std::ofstream(assets_ / "audio/door.wav") << "RIFF";
        std::ofstream(root_ / "elsewhere/secret.txt") << "secret";
        // Two ways out of the folder, a linked file and a linked directory, and below them one
        // link that stays inside.
        fs::create_symlink(root_ / "elsewhere/secret.txt", assets_ / "audio/secret.wav");
        fs::create_symlink(root_ / "elsewhere", assets_ / "linked");
        fs::create_symlink(assets_ / "audio", assets_ / "sounds"); // stays inside
    }
    ~AssetPathTest() override { fs::remove_all(root_); }

    // Must stay declared before assets_, whose initialiser reads it.
    fs::path root_;
    fs::path assets_ = root_ / "assets";
};

TEST_F(AssetPathTest, InsideTheFolderOrRefused) {
    struct Case {
        std::string path;
        std::string refusal; ///< a part of the reason; empty when the path is taken
    };
    // The second path with ".." would end inside the folder and is refused even so. The explicit
    // length of 19 (14 + 1 + 4) keeps the zero byte and what follows it in the string.
    // linked/none.wav does not exist, yet its directory already leads out.
    const Case cases[] = {
        {"audio/door.wav", ""},
        {"audio/not-there-yet.wav", ""}, // a missing file is the caller's to report
        {"sounds/door.wav", ""},
        {"./audio/door.wav", ""},
        {"", "the path is empty"},
        {"/etc/passwd", "must be relative"},
        {"../assets/audio/door.wav", "must be relative"},
        {"audio/../../elsewhere/secret.txt", "must be relative"},
        {std::string("audio/door.wav\0.txt", 19), "control characters"},
        {"audio/secret.wav", "leads out of the assets folder"},
        {"linked/secret.txt", "leads out of the assets folder"},
        {"linked/none.wav", "leads out of the assets folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AssetFile file = resolveAssetPath(assets_, c.path);
        if (c.refusal.empty()) {
            EXPECT_EQ(file.error, "");
            // The accepted path comes back as it was asked for, not resolved: sounds/door.wav
            // keeps "sounds" although the link leads to audio.
            EXPECT_EQ(file.file, assets_ / c.path);
        } else {
            EXPECT_NE(file.error.find(c.refusal), std::string::npos) << file.error;
            EXPECT_EQ(file.file, fs::path());
        }
    }
}

// The folder's own path has to be resolved too. If only the file's links were followed, files
// under a linked folder would seem to lie outside it.
TEST_F(AssetPathTest, AnAssetsFolderGivenThroughALinkOrWithASlashWorks) {
    fs::create_symlink(assets_, root_ / "assets-link");
    EXPECT_EQ(resolveAssetPath(root_ / "assets-link", "audio/door.wav").error, "");
    EXPECT_EQ(resolveAssetPath(assets_.string() + "/", "audio/door.wav").error, "");
}

} // namespace
} // namespace qf
