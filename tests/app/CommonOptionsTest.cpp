// Where the verbs look for the assets folder when --assets is not given.

#include "app/CommonOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qf {
namespace {

namespace fs = std::filesystem;

// A folder tree of its own, made the working folder for the test and left on the way out.
class TreeHere : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("qf-assets-test-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "build/release");
        before_ = fs::current_path();
        fs::current_path(root_ / "work");
    }
    void TearDown() override {
        fs::current_path(before_);
        fs::remove_all(root_);
    }
    void project(const fs::path& folder) {
        fs::create_directories(root_ / folder);
        std::ofstream(root_ / folder / "project.json") << "{}";
    }
    fs::path root_, before_;
};

TEST_F(TreeHere, TheWorkingFolderComesFirstThenTheFoldersAboveTheProgram) {
    const fs::path program = root_ / "build/release";
    struct Case {
        const char* name;
        std::vector<fs::path> projects; ///< folders below the tree's root holding a project.json
        fs::path found;                 ///< "" for none
    };
    const Case cases[] = {
        {"the working folder's assets", {"work/assets", "assets"}, "assets"},
        {"beside the program", {"build/release/assets", "assets"}, program / "assets"},
        {"the build tree's project", {"assets"}, root_ / "assets"},
        {"a folder without project.json does not count", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* old : {"work/assets", "build/release/assets", "assets"}) fs::remove_all(root_ / old);
        for (const auto& p : c.projects) project(p);
        fs::create_directories("assets"); // an empty assets folder here, never enough on its own
        CommonOptions options;
        auto problem = locateAssets(options, program);
        if (c.found.empty()) {
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find("pass --assets DIR"), std::string::npos) << *problem;
            EXPECT_NE(problem->find((root_ / "assets").string()), std::string::npos) << *problem;
        } else {
            EXPECT_FALSE(problem.has_value()) << *problem;
            EXPECT_EQ(options.assetsDir, c.found);
        }
    }
}

TEST_F(TreeHere, AnAssetsFolderGivenIsTakenAsItIs) {
    CommonOptions options;
    options.assetsDir = "elsewhere";
    options.assetsGiven = true;
    EXPECT_FALSE(locateAssets(options, root_ / "build/release").has_value());
    EXPECT_EQ(options.assetsDir, "elsewhere");
}

} // namespace
} // namespace qf
