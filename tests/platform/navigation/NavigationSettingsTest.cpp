// The "navigation" block of assets/project.json: defaults, values read, and bad values reported
// with the file and the pointer.

#include "platform/scene/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace qf {
namespace {

// Wraps a navigation block in settings that are otherwise the same as those the defaults test
// reads without error, so a failure can only come from the block.
Json project(Json navigation) {
    return Json{{"buildScenes", {"Main"}}, {"navigation", std::move(navigation)}};
}

TEST(NavigationSettingsTest, DefaultsAndGivenValues) {
    auto plain = ProjectSettings::fromJson(Json{{"buildScenes", {"Main"}}}, "project.json");
    ASSERT_TRUE(std::holds_alternative<ProjectSettings>(plain));
    EXPECT_EQ(std::get<ProjectSettings>(plain).navigation, NavigationSettings{});

    // A block may give just some keys: the three here are read, and agentHeight, which is absent,
    // keeps its default.
    auto read = ProjectSettings::fromJson(
        project({{"agentRadius", 0.3}, {"agentMaxSlope", 30}, {"tileSize", 32}}), "project.json");
    ASSERT_TRUE(std::holds_alternative<ProjectSettings>(read));
    const NavigationSettings& nav = std::get<ProjectSettings>(read).navigation;
    EXPECT_FLOAT_EQ(nav.agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(nav.agentMaxSlope, 30.0f);
    EXPECT_EQ(nav.tileSize, 32);
    EXPECT_FLOAT_EQ(nav.agentHeight, NavigationSettings{}.agentHeight);
}

// Pointer and reason are compared in full, so rewording a message means changing its row here.
TEST(NavigationSettingsTest, BadValuesNameTheFileAndPointer) {
    struct Case {
        Json block;
        const char* pointer;
        const char* reason;
    };
    // Each row breaks one rule: wrong type, unknown key, out of range, or not a whole number. The
    // last differs: it sets two values together, because the limit on agentClimb is agentHeight
    // itself, and 2 is not lower than 1.5.
    const Case cases[] = {
        {Json::array(), "/navigation", "expected an object of settings, got a list"},
        {{{"agentRadus", 0.3}}, "/navigation/agentRadus", "unknown key \"agentRadus\""},
        {{{"agentRadius", "wide"}}, "/navigation/agentRadius", "expected a number, got a string"},
        {{{"agentRadius", -0.1}}, "/navigation/agentRadius", "expected 0 to 5, got -0.1"},
        {{{"agentMaxSlope", 90}}, "/navigation/agentMaxSlope", "expected 0 to 89, got 90"},
        {{{"cellSize", 0}}, "/navigation/cellSize", "expected 0.02 to 1, got 0"},
        {{{"tileSize", 8}}, "/navigation/tileSize", "expected a whole number of cells, 16 to 256, got 8"},
        {{{"tileSize", 64.5}},
         "/navigation/tileSize",
         "expected a whole number of cells, 16 to 256, got 64.5"},
        {{{"agentClimb", 2}, {"agentHeight", 1.5}},
         "/navigation/agentClimb",
         "a climb must be lower than agentHeight"},
    };
    // The file name is only a label handed to fromJson with the parsed settings, and must come
    // back unchanged in the error.
    for (const Case& c : cases) {
        auto read = ProjectSettings::fromJson(project(c.block), "assets/project.json");
        ASSERT_TRUE(std::holds_alternative<SceneError>(read)) << c.block.dump();
        const SceneError& error = std::get<SceneError>(read);
        EXPECT_EQ(error.file, "assets/project.json");
        EXPECT_EQ(error.pointer, c.pointer) << c.block.dump();
        EXPECT_EQ(error.reason, c.reason) << c.block.dump();
    }
}

} // namespace
} // namespace qf
