// What a damaged or hand-made scene file the loader once choked on gets: one error naming the
// file and the place (a line and column, or a JSON pointer), from check() and from a load alike,
// and the running scene untouched. Each case stands for a kind of input that crashed, hung or was
// wrongly accepted.

#include "platform/core/TextFile.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneTestFixture.h"

#include <unistd.h>

#include <climits>
#include <fstream>

namespace qf::test {
namespace {

using SceneBadInput = SceneFixture;

// The fields are pasted in as raw JSON, so a caller can pass values that no JSON writer would
// produce. Errors in them are placed under /objects/0/components/0/fields.
std::string probeFields(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields + "}]}]}";
}

// Writes the openings first and then as many closings: nested("[", "]", 3) gives [[[]]].
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Objects nested `depth` deep, each the only child of the one above it.
std::string nestedObjects(int depth) {
    // The outer object and its list are two levels of JSON, and each nested object adds two more,
    // its own braces and its children list.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// The pointer is compared whole, the reason just searched for a part. An empty pointer goes with
// errors found while the text is still being parsed, where the place is a line and column inside
// the reason.
struct BadInput {
    const char* name;
    // The project test further down reuses this struct and puts the text of project.json here.
    std::string scene;
    std::string pointer;
    std::string reason; ///< a part of the reason
};

// Must stay above badInputs: globals of one file are initialised in the order they are written,
// and the table joins this string into its entries.
const std::string pastTheLimit = "lists and objects nest deeper than 128 levels";

// Column 1715 for the deep children: the opening takes 13 characters and two levels, and each
// object opens with 27 characters and two levels. After 63 objects the depth is 2 + 126 = 128, so
// the next brace, at 13 + 63 * 27 + 1 = 1715, is one too deep. The integer 18446744071562067968 is
// 2^64 - 2^31, whose low 32 bits are those of INT_MIN, so a careless cast would accept it. The
// largest float is about 3.403e38, just below the 3.5e38 tried here.
const std::vector<BadInput> badInputs = {
    {"a number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "",
     "line 1, column 41: the number 1e400 is too large"},
    {"a negative one, on a later line", "{\n\"objects\": [{\"name\": \"A\", \"position\": [0, -2e999, 0]}]}",
     "", "line 2, column 43: the number -2e999 is too large"},
    // The children of 9,000 objects overflowed the stack; each object is two levels.
    {"children nested 9,000 deep", nestedObjects(9000), "", "line 1, column 1715: " + pastTheLimit},
    {"a field's value nested 300 deep", probeFields(R"({"targets": )" + nested("[", "]", 300) + "}"), "",
     pastTheLimit},
    {"an int beyond 64 bits", probeFields(R"({"count": 18446744073709551615})"),
     "/objects/0/components/0/fields/count", "integer 18446744073709551615 does not fit 32 bits"},
    {"an unsigned int that would wrap to INT_MIN", probeFields(R"({"count": 18446744071562067968})"),
     "/objects/0/components/0/fields/count", "does not fit 32 bits"},
    {"a float field beyond a float", probeFields(R"({"speed": 1e39})"),
     "/objects/0/components/0/fields/speed", "beyond a float's range"},
    {"a position beyond a float", R"({"objects": [{"name": "A", "position": [1e308, 0, 0]}]})",
     "/objects/0/position/0", "beyond a float's range"},
    {"a vector field entry beyond a float", probeFields(R"({"offset": [0, -3.5e38, 0]})"),
     "/objects/0/components/0/fields/offset/1", "beyond a float's range"},
    {"a quaternion of zeros", R"({"objects": [{"name": "A", "rotation": {"quat": [0, 0, 0, 0]}}]})",
     "/objects/0/rotation/quat", "needs a length above 0"},
    {"a layer beyond a long long", R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
     "/objects/0/layer", "a layer is 0 to 31"},
};

TEST_F(SceneBadInput, EachGetsOneErrorWithItsPlace) {
    writeScene("First", R"({"objects": [{"name": "Kept"}]})");
    // A good scene has to be running first, or there would be nothing to show that the bad loads
    // leave it alone.
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow("First").empty());
    const std::string file = sceneFile("Bad");
    // The log line goes on with a place and reason that differ from case to case, so just the
    // shared start is given.
    expectError("scene: " + file);
    for (const BadInput& c : badInputs) {
        SCOPED_TRACE(c.name);
        writeScene("Bad", c.scene);
        // Both calls run, check() first, before the loop body sees either result. Keeping them in
        // one list holds them to the same expectations.
        for (const auto& errors :
             {engine_->service<SceneManager>().check(file), engine_->service<SceneManager>().loadNow(file)}) {
            // The size is asserted before errors[0] is read, and the message guards against the
            // empty list for the same reason.
            ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].text());
            EXPECT_EQ(errors[0].file, file);
            EXPECT_EQ(errors[0].pointer, c.pointer);
            EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].text();
        }
        // Looked at after each case and not once at the end, so the trace names the input that
        // disturbed the running scene.
        EXPECT_EQ(engine_->service<SceneManager>().activeSceneName(), "First");
        EXPECT_NE(resolveScenePath(*engine_, "Kept"), nullptr);
    }
}

TEST_F(SceneBadInput, TheValuesAtTheEdgesAreTaken) {
    // The count is written with a fraction of zero and still counts as an integer, as its value is
    // whole and fits exactly. 3.4e38 lies just under the largest float.
    writeScene("Edges", "\xEF\xBB\xBF" + probeFields(R"({"count": -2147483648.0, "speed": 3.4e38})"));
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow(sceneFile("Edges")).empty())
        << "a byte-order mark is no error";
    auto* probe = resolveScenePath(*engine_, "A")->component<Probe>();
    EXPECT_EQ(probe->count, INT_MIN);
    EXPECT_FLOAT_EQ(probe->speed, 3.4e38f);
    writeScene("Edges", probeFields(R"({"count": 2147483647})"));
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow(sceneFile("Edges")).empty());
    // Looked up again because the second load built new objects; the probe pointer from above
    // belongs to the scene before it.
    EXPECT_EQ(resolveScenePath(*engine_, "A")->component<Probe>()->count, INT_MAX);
}

// The depth stays just inside the limit of 128: two levels for the file, 2 * 60 for the outer
// objects, then one each for the deepest object, its components list, the component and its
// fields, 126 together.
TEST_F(SceneBadInput, AnErrorDeepInsideTheLimitNamesItsExactPlace) {
    // 61 objects deep, the deepest with a bad field: the pointer is built for that error alone.
    std::string scene = R"({"objects": [)", pointer = "/objects/0";
    // "Other" takes index 0 in each children list, so the chain goes on at index 1. A pointer that
    // left out the index or took it from the wrong level would not match.
    for (int i = 0; i < 60; ++i) {
        scene += R"({"name": "N", "children": [{"name": "Other"}, )";
        pointer += "/children/1";
    }
    scene += R"({"name": "Deep", "components": [{"type": "Probe", "fields": {"count": "x"}}]})";
    // Closes the children list and the object of each pass above; the line after it closes the
    // file's own list and object.
    for (int i = 0; i < 60; ++i) scene += "]}";
    scene += "]}";
    writeScene("Deep", scene);
    auto errors = engine_->service<SceneManager>().check(sceneFile("Deep"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, pointer + "/components/0/fields/count");
}

TEST_F(SceneBadInput, AFileThatIsNotARegularFileIsNotRead) {
    // The folder carries a .json name, so the refusal has to come from what the path is and not
    // from its ending.
    std::filesystem::create_directories(folder_ / "scenes" / "Folder.json");
    const std::vector<std::pair<std::string, std::string>> files = {
        {(folder_ / "scenes" / "Folder.json").string(), "is a folder, not a file"},
        {"/dev/zero", "is not a regular file"}, // read without a limit, it ended in bad_alloc
        {(folder_ / "scenes" / "Missing.json").string(), "cannot open the file"},
    };
    for (const auto& [file, reason] : files) {
        SCOPED_TRACE(file);
        auto errors = engine_->service<SceneManager>().check(file);
        ASSERT_EQ(errors.size(), 1u);
        // The whole text is compared: without a pointer it is the file, a colon and the reason,
        // with nothing in between.
        EXPECT_EQ(errors[0].text(), file + ": " + reason);
    }
}

TEST_F(SceneBadInput, ProjectMistakesOfTheSameKindsAreReportedToo) {
    const std::string file = (folder_ / "project.json").string();
    expectError("scene: " + file);
    const std::vector<BadInput> projects = {
        {"a number beyond a double", R"({"buildScenes": ["First"], "tags": [1e400]})", "",
         "line 1, column 37: the number 1e400 is too large"},
        {"a collision matrix entry nested 300 deep",
         R"({"buildScenes": ["First"], "collisionMatrix": {"Default": )" + nested("[", "]", 300) + "}}", "",
         pastTheLimit},
        // A NUL ended the scene's file path early: "First\0x" read scenes/First.json.
        {"an escaped NUL in a build-list name", R"({"buildScenes": ["First\u0000x"]})", "/buildScenes/0",
         "cannot hold control characters"},
        {"an unsigned layer beyond a long long",
         R"({"buildScenes": ["First"], "collisionMatrix": {"0": [18446744073709551615]}})",
         "/collisionMatrix/0/0", "unknown layer 18446744073709551615"},
    };
    for (const BadInput& c : projects) {
        SCOPED_TRACE(c.name);
        writeProject(c.scene);
        // Unlike a scene check, this gives back one optional error and not a list.
        auto error = engine_->service<SceneManager>().loadProject();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, file);
        EXPECT_EQ(error->pointer, c.pointer);
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->text();
    }
}

TEST(JsonFileLimits, AFileLargerThanTheLimitIsRefused) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const auto file =
        std::filesystem::temp_directory_path() / ("qf-limit-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(file) << "[1, 2, 3]";
    // The text is 9 bytes long, so this is exactly at the limit, which is still allowed. With a
    // limit of 8 the read gives an error and no text, not the first 8 bytes.
    EXPECT_EQ(readTextFile(file, 9).text, "[1, 2, 3]");
    TextFileRead tooLarge = readTextFile(file, 8);
    EXPECT_EQ(tooLarge.error, "the file is larger than the limit of 8 bytes");
    EXPECT_EQ(tooLarge.text, "");
    std::filesystem::remove(file);
    EXPECT_EQ(maxInputFileBytes, std::size_t{16} << 20);
}

// The last depth that parses and the first that does not. The error points at column 129, the
// bracket that goes one level too deep.
TEST(JsonFileLimits, NestingUpToTheLimitParses) {
    EXPECT_TRUE(std::holds_alternative<Json>(parseJsonText(nested("[", "]", 128), "f")));
    auto deeper = parseJsonText(nested("[", "]", 129), "f");
    ASSERT_TRUE(std::holds_alternative<SceneError>(deeper));
    EXPECT_EQ(std::get<SceneError>(deeper).reason, "line 1, column 129: " + pastTheLimit);
}

TEST(JsonPlaceTest, PointersAreBuiltFromTheSteps) {
    JsonPlace top;
    // Each place is built from the one before it, so the order of these declarations matters.
    JsonPlace objects(top, "objects"), third(objects, 2), odd(third, "a/b~c");
    EXPECT_EQ(top.pointer(), "");
    EXPECT_EQ(third.pointer(), "/objects/2");
    // In a JSON pointer "~" is written ~0 and "/" is written ~1. The "~" has to be escaped first:
    // the other way round, the ~1 made from the slash would be escaped again and give a~01b~0c.
    EXPECT_EQ(odd.pointer(), "/objects/2/a~1b~0c");
}

} // namespace
} // namespace qf::test
