// What a bad scene file is reported as: file, JSON pointer and reason for each kind of mistake,
// the same from check() and from a load, and never at the cost of the running scene.

#include "platform/scene/SceneFilePointer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneScenes.h"
#include "platform/scene/SceneTestFixture.h"

#include <map>

namespace qf::test {
namespace {

using SceneErrors = SceneFixture;

// What one error must match: the pointer exactly, the reason just in part, so its wording can grow
// without breaking the table.
struct Expected {
    std::string pointer;
    std::string reason; ///< a fragment of the reason
};

// The errors are listed in the order they must be reported, and their number must match too, so an
// extra follow-on error fails a case.
struct ErrorCase {
    const char* name;
    std::string scene;
    std::vector<Expected> errors;
};

/// One object "A" (a Probe with `fields`), "B" with no components and "P" with a Plain.
std::string withProbeFields(const std::string& fields) {
    // B and P are there to be referred to wrongly. B has a single child, so "B/#1" is one past the
    // end, and P carries a component, but not one that the peer field accepts.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields +
           R"(}]}, {"name": "B", "children": [{"name": "B1"}]}, {"name": "P", "components": [{"type": "Plain"}]}]})";
}

// Takes the raw JSON of an object and makes it the only one of the scene, so its errors start at
// /objects/0.
std::string withObject(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}

// A wrong value or unknown key is reported at that value. A missing "name" or "type" has no place
// of its own, so the pointer names the object or component that lacks it; a missing "objects" list
// is still reported as /objects. In the first case column 18 is the brace after the trailing
// comma: four spaces, then 13 characters up to the comma in column 17. In the second the text ends
// after 13 characters, so column 14 is one past its end. The last case has a probe with a
// "problem", which is not among its errors.
const std::vector<ErrorCase> errorCases = {
    {"syntax error",
     "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     {{"", "line 3, column 18: syntax error"}}},
    {"syntax error at the end", "{\"objects\": [", {{"", "line 1, column 14:"}}},
    {"not an object", "[]", {{"", "expected an object with \"objects\", got a list"}}},
    {"no objects", "{}", {{"/objects", "a scene needs a list of \"objects\""}}},
    {"unknown top-level key", R"({"objects": [], "extras": []})", {{"/extras", "unknown key \"extras\""}}},
    {"unknown component type",
     withObject(R"({"name": "A", "components": [{"type": "Nope"}]})"),
     {{"/objects/0/components/0/type", "unknown component type \"Nope\""}}},
    {"component without a type",
     withObject(R"({"name": "A", "components": [{"fields": {}}]})"),
     {{"/objects/0/components/0", "a component needs a \"type\""}}},
    {"unknown field",
     withProbeFields(R"({"cuont": 1})"),
     {{"/objects/0/components/0/fields/cuont", "unknown field \"cuont\" of Probe"}}},
    {"int given text",
     withProbeFields(R"({"count": "three"})"),
     {{"/objects/0/components/0/fields/count", "expected an integer, got a string"}}},
    {"bool given a number",
     withProbeFields(R"({"flag": 1})"),
     {{"/objects/0/components/0/fields/flag", "expected true or false, got an integer"}}},
    {"vector too short",
     withProbeFields(R"({"offset": [1, 2]})"),
     {{"/objects/0/components/0/fields/offset", "expected a list of 3 numbers, got 2 values"}}},
    {"bad entry of a list",
     withProbeFields(R"({"targets": ["B", 3]})"),
     {{"/objects/0/components/0/fields/targets/1", "expected a scene path or null, got an integer"}}},
    {"missing child",
     withProbeFields(R"({"target": "B/Nope"})"),
     {{"/objects/0/components/0/fields/target", "no object at \"B/Nope\": \"B\" has no child \"Nope\""}}},
    {"missing top object",
     withProbeFields(R"({"target": "Ghost"})"),
     {{"/objects/0/components/0/fields/target", "no object at \"Ghost\": the top has no child \"Ghost\""}}},
    {"child index out of range",
     withProbeFields(R"({"target": "B/#1"})"),
     {{"/objects/0/components/0/fields/target", "\"B\" has no child \"#1\""}}},
    {"missing template",
     withProbeFields(R"({"target": "$Enemy"})"),
     {{"/objects/0/components/0/fields/target", "no object at \"$Enemy\": the top has no child \"Enemy\""}}},
    {"component of another type",
     withProbeFields(R"({"peer": "P"})"),
     {{"/objects/0/components/0/fields/peer", "\"P\" has no component of the field's type"}}},
    {"component named by a type it is not",
     withProbeFields(R"({"peer": {"path": "A", "type": "Plain"}})"),
     {{"/objects/0/components/0/fields/peer", "has no component of the field's type Plain"}}},
    {"validate",
     withProbeFields(R"({"problem": "binds to a missing handler \"Go\""})"),
     {{"/objects/0/components/0", "Probe: binds to a missing handler \"Go\""}}},
    {"unknown tag",
     withObject(R"({"name": "A", "tag": "Plyer"})"),
     {{"/objects/0/tag", "unknown tag \"Plyer\""}}},
    {"unknown layer name",
     withObject(R"({"name": "A", "layer": "Glassy"})"),
     {{"/objects/0/layer", "unknown layer \"Glassy\""}}},
    {"layer out of range",
     withObject(R"({"name": "A", "layer": 32})"),
     {{"/objects/0/layer", "a layer is 0 to 31, got 32"}}},
    {"unknown object key",
     withObject(R"({"name": "A", "postion": [0, 0, 0]})"),
     {{"/objects/0/postion", "unknown key \"postion\""}}},
    {"object without a name",
     withObject(R"({"tag": "Player"})"),
     {{"/objects/0", "an object needs a \"name\""}}},
    {"bad position entry",
     withObject(R"({"name": "A", "position": [1, "x", 3]})"),
     {{"/objects/0/position/1", "expected a number, got a string"}}},
    {"bad enabled flag",
     withObject(R"({"name": "A", "components": [{"type": "Probe", "enabled": "yes"}]})"),
     {{"/objects/0/components/0/enabled", "expected true or false, got a string"}}},
    {"error deep in the children",
     withObject(R"({"name": "A", "children": [{"name": "A1"}, {"name": "A2", "components": [{"type": "Probe",
                 "fields": {"count": 1.5}}]}]})"),
     {{"/objects/0/children/1/components/0/fields/count", "expected an integer, got 1.5"}}},
    {"error in a template",
     R"({"objects": [], "templates": [{"name": "T", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
     {{"/templates/0/components/0/fields/speed", "expected a number, got a string"}}},
    {"every error of the file, validate only once the rest is clean",
     R"({"objects": [
          {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"problem": "x"}}]},
          {"name": "B", "components": [{"type": "Probe", "fields": {"count": true, "target": "Ghost"}}]}]})",
     {{"/objects/0/components/0/type", "unknown component type \"Nope\""},
      {"/objects/1/components/0/fields/count", "expected an integer"},
      {"/objects/1/components/0/fields/target", "no object at \"Ghost\""}}},
};

TEST_F(SceneErrors, EachMistakeIsReportedWithFilePointerAndReason) {
    writeScene("First", firstScene);
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow("First").empty());
    // Drops what loading First wrote, so an entry found later must come from one of the bad files.
    takeJournal();
    const std::string file = sceneFile("Bad");
    expectError("scene: " + file);
    for (const auto& c : errorCases) {
        SCOPED_TRACE(c.name);
        writeScene("Bad", c.scene);
        // Both results are made before the body runs, so the checks after this loop cover the
        // check and the load together.
        for (const auto& errors :
             {engine_->service<SceneManager>().check(file), engine_->service<SceneManager>().loadNow(file)}) {
            // Stops the test on a wrong count, as the loop below indexes both lists by the same
            // number.
            ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "no error" : errors[0].text());
            for (std::size_t i = 0; i < errors.size(); ++i) {
                EXPECT_EQ(errors[i].file, file);
                EXPECT_EQ(errors[i].pointer, c.errors[i].pointer);
                EXPECT_NE(errors[i].reason.find(c.errors[i].reason), std::string::npos) << errors[i].reason;
                // Searches for the full text of the error, so the log has to carry the same file,
                // pointer and reason as the returned list.
                EXPECT_TRUE(engine_->log().contains(LogLevel::Error, "scene: " + errors[i].text()));
            }
        }
        // Parts of some bad files are fine, such as the probe beside an unknown component. No hook
        // may run for those either, so the journal must be empty and not merely free of entries
        // for the running scene.
        EXPECT_TRUE(takeJournal().empty()) << "nothing of the running scene was touched";
        EXPECT_EQ(engine_->service<SceneManager>().activeSceneName(), "First");
        EXPECT_NE(resolveScenePath(*engine_, "A"), nullptr);
    }
}

// Pins the whole format, where the table test compares fragments: the file, a space, the pointer,
// a colon and the reason.
TEST_F(SceneErrors, TheLogLineNamesFilePointerAndReason) {
    writeScene("Gameplay", withProbeFields(R"({"taskNumbr": 3})"));
    const std::string file = sceneFile("Gameplay");
    const std::string line =
        "scene: " + file + " /objects/0/components/0/fields/taskNumbr: unknown field \"taskNumbr\" of Probe";
    expectError(line);
    // The returned errors are ignored here, as the log line is what is being tested.
    engine_->service<SceneManager>().loadNow(file);
    ASSERT_FALSE(engine_->log().lines().empty());
    EXPECT_EQ(engine_->log().lines().back().text, line);
}

TEST_F(SceneErrors, CheckBuildsWithoutRunningAHookOrTouchingTheScene) {
    writeScene("First", firstScene);
    writeScene("Second", secondScene);
    // Second runs while First is checked. The two have different top objects, so finding "A"
    // afterwards would mean that check() had put its objects into the running scene.
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow("Second").empty());
    takeJournal();
    EXPECT_TRUE(engine_->service<SceneManager>().check("First").empty());
    // First has probes that journal their creation when it is loaded, so an empty journal shows
    // that check() ran none of those hooks.
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(engine_->service<SceneManager>().activeSceneName(), "Second");
    EXPECT_NE(resolveScenePath(*engine_, "X"), nullptr);
    EXPECT_EQ(resolveScenePath(*engine_, "A"), nullptr);
}

TEST_F(SceneErrors, CheckAppliesTheSceneRulesOfTheGame) {
    writeScene("First", firstScene);
    // A rule of the game: counts are unique. D is made to repeat B1's.
    std::string scene = firstScene;
    // The 10 is the length of the text being replaced, "count" with its quotes, the colon, the
    // space and the digit. The search has to succeed: if firstScene no longer held this exact
    // text, find() would return npos and replace() would throw out_of_range.
    scene.replace(scene.find("\"count\": 7"), 10, "\"count\": 4");
    writeScene("Second", scene);
    // Records one entry per call of the rule. The pointers are counted and never followed, so it
    // does not matter how long the checked scenes live.
    std::vector<const SceneObject*> roots;
    // The rule stays registered for the checks below and captures roots by reference, so roots has
    // to outlive the last check that can call it.
    engine_->service<SceneManager>().addSceneRule(
        [&](const SceneObject& root, std::vector<SceneError>& errors) {
            roots.push_back(&root);
            std::map<int, const Probe*> seen;
            for (const Probe* p : root.componentsInChildren<Probe>(true)) {
                // emplace() keeps the first probe with a count and reports through "fresh" whether
                // it added anything, so the later probe gets the blame: D and not B1. The file
                // name is left empty because the rule does not know it.
                if (auto [it, fresh] = seen.emplace(p->count, p); !fresh)
                    errors.push_back({"", sceneFilePointer(*p, "count"),
                                      "count " + std::to_string(p->count) + " repeats"});
            }
        });
    EXPECT_TRUE(engine_->service<SceneManager>().check("First").empty());
    auto errors = engine_->service<SceneManager>().check("Second");
    ASSERT_EQ(errors.size(), 1u);
    // The rule gave no file name, so this one was filled in by check().
    EXPECT_EQ(errors[0].file, sceneFile("Second"));
    // D is the fourth top object, after A, B and C, hence index 3.
    EXPECT_EQ(errors[0].pointer, "/objects/3/components/0/fields/count");
    EXPECT_EQ(errors[0].reason, "count 4 repeats");
    // Two checks made two calls: a rule gets one root for a scene, even though the scene has
    // several top objects.
    EXPECT_EQ(roots.size(), 2u);
    writeScene("Broken", brokenScene);
    // The one error comes from building the scene. The rule adds none, as the unchanged number of
    // roots below confirms.
    EXPECT_EQ(engine_->service<SceneManager>().check("Broken").size(), 1u);
    EXPECT_EQ(roots.size(), 2u) << "rules see only scenes that built cleanly";
}

} // namespace
} // namespace qf::test
