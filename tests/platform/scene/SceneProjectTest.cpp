// assets/project.json: the real file and scene, the collision matrix, and mistakes in the file.

#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestFixture.h"
#include "platform/services/AppServices.h"

#include <algorithm>

namespace qf::test {
namespace {

using SceneProject = SceneFixture;

// The assets of the source tree, not the temporary folder of the fixture, so these tests depend on
// the real project file.
const std::filesystem::path realAssets = std::filesystem::path(QF_SOURCE_DIR) / "assets";

TEST(SceneProjectFile, TheGamesProjectListsWhatTheGameNeeds) {
    auto read = ProjectSettings::read(realAssets / "project.json", "project.json");
    // The variant holds either the settings or the error. The message after << is evaluated only
    // when the assertion fails, so std::get<SceneError> does not throw on a good file.
    ASSERT_TRUE(std::holds_alternative<ProjectSettings>(read)) << std::get<SceneError>(read).text();
    const auto& project = std::get<ProjectSettings>(read);
    // Has to be an ASSERT, since the next line reads element 0.
    ASSERT_FALSE(project.buildScenes.empty());
    EXPECT_EQ(project.buildScenes[0], "Main");
    for (const char* tag :
         {"Untagged", "Player", "MainCamera", "Glass", "Usable", "NoHitMark", "GameController"})
        EXPECT_NE(std::find(project.tags.begin(), project.tags.end(), tag), project.tags.end()) << tag;
    EXPECT_EQ(project.layers[0], "Default");
    EXPECT_EQ(project.layers[22], "Carried");
    // Layer 22 must collide with nothing, itself included, and layer 0 with every layer but 22.
    // The pair 0 and 22 is skipped in the second check because the first one already expects it
    // not to collide.
    for (int layer = 0; layer < ProjectSettings::layerCount; ++layer) {
        EXPECT_FALSE(project.collides(22, layer)) << layer;
        if (layer != 22) {
            EXPECT_TRUE(project.collides(0, layer)) << layer;
        }
    }
}

TEST(SceneProjectFile, TheCollisionMatrixIsSymmetric) {
    // The matrix lists the pairs that do not collide; a pair left out does. A layer may be given
    // by name, by number or by digits in a string, and 7 works without having a name. Water lists
    // Default and 5, so 4 with 0 is off, and so is 0 with 4 although Default has no row, while 4
    // with 4 stays on.
    auto read = ProjectSettings::fromJson(Json::parse(R"({"buildScenes": ["Main"],
        "layers": {"0": "Default", "4": "Water", "5": "Mist", "22": "Carried"},
        "collisionMatrix": {"Carried": ["*"], "Water": ["Default", 5], "7": ["7"]}})"),
                                          "project.json");
    ASSERT_TRUE(std::holds_alternative<ProjectSettings>(read)) << std::get<SceneError>(read).text();
    const auto& p = std::get<ProjectSettings>(read);
    const std::vector<std::tuple<int, int, bool>> cases = {
        {4, 0, false},  {0, 4, false},  {4, 5, false}, {5, 4, false}, {4, 4, true}, {22, 22, false},
        {22, 3, false}, {3, 22, false}, {7, 7, false}, {7, 0, true},  {0, 0, true}, {31, 30, true},
    };
    for (const auto& [a, b, collide] : cases) EXPECT_EQ(p.collides(a, b), collide) << a << " and " << b;
}

// A repeated entry is reported at its second place: with Main listed twice the pointer is
// /buildScenes/1, and with layers 1 and 2 both called A it is /layers/2.
TEST(SceneProjectFile, MistakesAreReportedWithPointerAndReason) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {R"({"buildScenes": []})", "/buildScenes", "at least one scene"},
        {R"({"buildScenes": ["Main", "Main"]})", "/buildScenes/1", "\"Main\" is listed twice"},
        {R"({"buildScenes": ["levels/Main"]})", "/buildScenes/0", "cannot hold \"/\""},
        {R"({"buildScenes": ["Main"], "tags": [3]})", "/tags/0", "expected a name, got an integer"},
        {R"({"buildScenes": ["Main"], "layers": {"40": "Far"}})", "/layers/40", "0 to 31"},
        {R"({"buildScenes": ["Main"], "layers": {"1": "A", "2": "A"}})", "/layers/2", "used twice"},
        {R"({"buildScenes": ["Main"], "collisionMatrix": {"Glass": ["*"]}})", "/collisionMatrix/Glass",
         "unknown layer \"Glass\""},
        {R"({"buildScenes": ["Main"], "collisionMatrix": {"0": ["Nope"]}})", "/collisionMatrix/0/0",
         "unknown layer \"Nope\""},
        {R"({"buildScenes": ["Main"], "sceneList": []})", "/sceneList", "unknown key"},
        {R"({"buildScenes": ["Main"], "appIdentifier": ""})", "/appIdentifier", "expected an identifier"},
    };
    for (const auto& [text, pointer, reason] : cases) {
        auto read = ProjectSettings::fromJson(Json::parse(text), "project.json");
        ASSERT_TRUE(std::holds_alternative<SceneError>(read)) << text;
        const auto& error = std::get<SceneError>(read);
        // The pointer must match exactly, while the reason only has to contain the fragment, so
        // its wording around that may change.
        EXPECT_EQ(error.pointer, pointer) << text;
        EXPECT_NE(error.reason.find(reason), std::string::npos) << error.reason;
    }
}

TEST_F(SceneProject, LoadingTheProjectSetsTheAppIdentifier) {
    // loadProject returns an optional error, so an empty result means success. The identifier
    // comes from the fixture's default project.json.
    EXPECT_FALSE(engine_->service<SceneManager>().loadProject().has_value());
    EXPECT_EQ(engine_->app().identifier(), "com.quietfoot.scenetest");
}

TEST_F(SceneProject, AnUnreadableProjectIsReportedWithLineAndColumn) {
    const std::string file = (folder_ / "project.json").string();
    // The mistake is both logged and returned. The logged line has to be announced, or TearDown
    // fails the test.
    expectError("scene: " + file + ": line 3, column 1:");
    writeProject("{\n  \"buildScenes\": [\"Main\"\n}");
    auto error = engine_->service<SceneManager>().loadProject();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, file);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error->reason.rfind("line 3, column 1: ", 0), 0u) << error->reason;
}

} // namespace
} // namespace qf::test
