/*
 * Checks how controller JSON is turned into either a controller or a list of errors. Broken
 * variants of one small valid document go through parseAnimatorController, where an error carries
 * the file, a JSON pointer and a reason. The remaining tests use readAnimatorController, which
 * takes the assets folder and a path relative to it, on the shipped files, on a missing file and
 * on a link that leads outside the folder. In the failing cases that look at the controller, it is
 * null.
 */
#include "platform/animation/AnimatorFixture.h"

#include <unistd.h>

#include <filesystem>

namespace qf::test {

namespace {

// A valid base a case changes one part of.
nlohmann::json baseController() {
    // The case pointers below rely on this layout: parameter 0 is the int "State", parameter 1 the
    // trigger "Go", and the one transition goes from A to B. Reordering entries here would make
    // the cases test something else.
    return nlohmann::json::parse(R"({
      "parameters": [{"name": "State", "type": "int"}, {"name": "Go", "type": "trigger"}],
      "poses": {"p": {"Arm": {"x": 1}}},
      "layers": [{"states": [{"name": "A", "pose": "p"}, {"name": "B"}],
                  "transitions": [{"from": "A", "to": "B", "when": [{"param": "State", "equals": 1}]}]}]
    })");
}

} // namespace

// Applies one change at a time to the valid base, so the reported error can come only from that
// change.
TEST(ControllerFileTest, EveryProblemIsNamedByItsPointer) {
    struct Case {
        const char* pointer;
        const char* value; ///< JSON put at `pointer` of the base
        // Where the error must be reported, which can differ from where the change is made. An
        // empty "when" is blamed on its transition, and a bad entry of "from" on its own index.
        const char* where;
        // A part of the message, not its whole text.
        const char* reason;
    };
    const Case cases[] = {
        {"/layers/0/states/0/lenght", "2", "/layers/0/states/0/lenght", "unknown key \"lenght\""},
        {"/layers/0/states/0/length", "0", "/layers/0/states/0/length", "length must be more than 0"},
        {"/layers/0/states/0/pose", "\"q\"", "/layers/0/states/0/pose", "no pose \"q\""},
        {"/layers/0/transitions/0/to", "\"C\"", "/layers/0/transitions/0/to", "no state \"C\""},
        {"/layers/0/transitions/0/from", "[\"B\"]", "/layers/0/transitions/0/from/0", "not to itself"},
        {"/layers/0/transitions/0/when/0/param", "\"Nope\"", "/layers/0/transitions/0/when/0/param",
         "no parameter \"Nope\""},
        {"/layers/0/transitions/0/when/0", "{\"param\": \"State\"}", "/layers/0/transitions/0/when/0",
         "is a number"},
        {"/layers/0/transitions/0/when/0", "{\"param\": \"State\", \"equals\": 1.5}",
         "/layers/0/transitions/0/when/0/equals", "compare it with a whole number"},
        {"/layers/0/transitions/0/when/0", "{\"param\": \"Go\", \"equals\": 1}",
         "/layers/0/transitions/0/when/0", "is a trigger"},
        {"/layers/0/transitions/0/when", "[]", "/layers/0/transitions/0", "would fire every frame"},
        {"/parameters/1/type", "\"string\"", "/parameters/1/type", "int, float, bool or trigger"},
        {"/parameters/1/name", "\"State\"", "/parameters/1/name", "a second parameter"},
        {"/poses/p/Arm/x", "{\"keys\": [[0, 1], [1.5, 2]]}", "/poses/p/Arm/x/keys/1/0", "run from 0 to 1"},
        {"/poses/p/Arm/w", "3", "/poses/p/Arm/w", "unknown key \"w\""},
        {"/layers", "[]", "/layers", "at least one layer"},
        {"/layers/0/states/1/fields", "{\"Camera\": 1}", "/layers/0/states/1/fields/Camera",
         "named TYPE.FIELD"},
        {"/layers/0/states/1/fields", "{\"A.b\": [1, 2, 3, 4, 5]}", "/layers/0/states/1/fields/A.b",
         "one to four"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy for each case keeps an earlier change from adding errors of its own.
        nlohmann::json doc = baseController();
        // Indexing by a JSON pointer replaces an existing value and creates a missing object key,
        // which is how unknown keys such as "lenght" and the absent "fields" get in.
        doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
        ControllerRead read = parseAnimatorController(doc, "bad.json");
        EXPECT_EQ(read.controller, nullptr);
        // Must stop the case here, because the checks below read the first error.
        ASSERT_FALSE(read.errors.empty());
        EXPECT_EQ(read.errors[0].file, "bad.json");
        EXPECT_EQ(read.errors[0].pointer, c.where);
        EXPECT_NE(read.errors[0].reason.find(c.reason), std::string::npos) << read.errors[0].reason;
    }
}

// Parsing goes on after the first error, so an author sees both mistakes in one run.
TEST(ControllerFileTest, AllTheTyposOfAFileAreReportedAtOnce) {
    nlohmann::json doc = baseController();
    doc["layers"][0]["states"][1]["loop"] = "yes";
    doc["layers"][0]["transitions"][0]["duration"] = -1;
    ControllerRead read = parseAnimatorController(doc, "bad.json");
    // A loop that is not a bool and a negative duration are two separate errors, listed in
    // document order: states come before transitions.
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_EQ(read.errors[0].pointer, "/layers/0/states/1/loop");
    EXPECT_EQ(read.errors[1].pointer, "/layers/0/transitions/0/duration");
}

TEST(ControllerFileTest, TheShippedControllersLoadCleanly) {
    const std::filesystem::path assets = QF_SOURCE_DIR "/assets";
    // Goes through the folder itself, so a controller added there is tested without being named
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "animation")) {
        const std::string path = "animation/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        ControllerRead read = readAnimatorController(assets, path);
        // Reports each error as a failure of its own and carries on, so one bad file does not hide
        // the next.
        for (const SceneError& e : read.errors) ADD_FAILURE() << e.text();
        EXPECT_NE(read.controller, nullptr);
    }
    // A file that cannot be opened is returned as an error and not thrown. It has no place inside
    // the document, so its text is just the file and the reason.
    ControllerRead missing = readAnimatorController(assets, "animation/none.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].text(), "animation/none.json: cannot open the file");
}

} // namespace qf::test

namespace qf::test {

TEST(ControllerFileTest, AControllerLinkedOutOfTheAssetsFolderIsNotRead) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("qf-controller-link-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets/animation");
    // The link's target is a copy of a shipped controller, so a refusal must be about where the
    // file lies and not about its content.
    fs::copy_file(QF_SOURCE_DIR "/assets/animation/humanoid.json", root / "elsewhere.json");
    fs::create_symlink(root / "elsewhere.json", root / "assets/animation/linked.json");
    // The path has no ".." in it and looks as if it stays inside. The link has to be resolved to
    // see that it ends beside the assets folder.
    ControllerRead read = readAnimatorController(root / "assets", "animation/linked.json");
    EXPECT_EQ(read.controller, nullptr);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_NE(read.errors[0].reason.find("leads out of the assets folder"), std::string::npos)
        << read.errors[0].text();
    fs::remove_all(root);
}

} // namespace qf::test
