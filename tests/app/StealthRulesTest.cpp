// `quietfoot check`'s stealth rules on the shipped Gameplay level: the level passes, and a copy
// broken for each rule is reported by that rule, naming the object (and nothing else is).
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qf {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Set by the build, so the tests find the assets whatever directory they are started from.
const fs::path sourceDir = QF_SOURCE_DIR;

// Finds an object by its slash-separated path and returns a reference into the scene, so an edit
// through it changes the scene itself. The names must match exactly, and a path that leads nowhere
// throws rather than letting a case run unbroken. If siblings share a name, the last one wins. The
// reference must not be kept while objects are added to the same list.
Json& at(Json& scene, const std::string& path) {
    Json* list = &scene["objects"];
    Json* found = nullptr;
    for (std::size_t start = 0; start <= path.size();) {
        // The last name has no slash after it: find gives npos, which min cuts down to the path's
        // length. For "Tasks/GateKey" the two rounds take characters 0 to 4 and then 6 to 12.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        found = nullptr;
        for (Json& o : *list)
            if (o["name"] == name) found = &o;
        if (!found) throw std::runtime_error("no object " + path);
        if (slash == path.size()) break;
        // Goes one level down; the next name is looked up only among this object's children.
        list = &found->at("children");
        start = slash + 1;
    }
    return *found;
}

// Gives the fields of the object's first component of that type, again by reference, and throws if
// it has none.
Json& fields(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type);
}

// One way to break the level. The edit gets a private copy, so cases do not affect each other and
// may stand in any order.
struct RuleCase {
    const char* name;
    std::function<void(Json&)> edit;
    std::vector<std::string> expected; ///< a fragment of each finding, in any order; none for a clean level
};

// Each case must produce every listed fragment and no finding that none of them explains. An empty
// list therefore demands a level without findings, which the first case and the bush behind the
// wall rely on.
TEST(StealthRulesTest, TheLevelPassesAndEachBrokenCopyIsNamedByItsRule) {
    const RuleCase cases[] = {
        {"the shipped level", [](Json&) {}, {}},
        {"a task number past the chain",
         [](Json& s) { fields(at(s, "Tasks/GateKey"), "Task")["taskNumber"] = 8; },
         {"task-graph: \"Tasks/GateKey\" has taskNumber 8, outside the 8 tasks of \"Managers\" (0 to 7)",
          "task-graph: \"Managers\" has no task object for task 0: nothing completes it"}},
        {"a dependency on a task that does not exist",
         [](Json& s) { fields(at(s, "Tasks/SpareFuse"), "Task")["dependsOnTask"] = {12}; },
         {"task-graph: \"Tasks/SpareFuse\" depends on task 12, outside the 8 tasks"}},
        {"a dependency cycle",
         [](Json& s) { fields(at(s, "Tasks/GateKey"), "Task")["dependsOnTask"] = {1}; },
         {"task-graph: \"Tasks/", "closes a dependency cycle, task 0 -> task 1 -> task 0"}},
        {"a gate no task opens",
         [](Json& s) {
             // With nothing to disable, finishing the task leaves the gate shut, so the next
             // task's object behind it cannot be reached.
             fields(at(s, "Tasks/GateLock"), "Task")["disableObjectsOnCompletion"] = Json::array();
         },
         {"reach: \"Tasks/BackDoorInside\" (task 2's object) is out of the player's reach on the navigation "
          "mesh with tasks 0 to 1 done (still shut: \"Garden/Fence/Gate\", "}},
        {"a fallen shelf no task clears",
         [](Json& s) {
             fields(at(s, "Tasks/FuseBox"), "Task")["disableObjectsOnCompletion"] = Json::array();
         },
         {"reach: \"Tasks/BasementKey\" (task 5's object)", "\"House/GroundFloor/Hallway/FallenShelf\""}},
        {"a carried item where nobody can get",
         [](Json& s) {
             // A copy, not a reference: the brick itself must stay as it is, and adding to the
             // children below may move them in memory.
             Json ball = at(s, "Tasks/Brick");
             ball["name"] = "Ball";
             ball["position"] = {-12, 8.3, -26}; // on the roof of the house across the street
             at(s, "Tasks")["children"].push_back(ball);
         },
         {"reach: \"Tasks/Ball\" (the carried item) is out of the player's reach on the navigation mesh with "
          "the whole chain done, from start point \"StartPoints/Start0\", \"StartPoints/Start1\", "
          "\"StartPoints/Start2\""}},
        {"a start point out in the void",
         [](Json& s) {
             // The braces make a JSON array of x, y and z, replacing the whole position.
             at(s, "StartPoints/Start1")["position"] = {0, 0, -60};
         },
         {"reach: \"StartPoints/Start1\" (a start point) stands off the navigation mesh"}},
        {"a glass pane with nothing to throw at it",
         [](Json& s) { fields(at(s, "Tasks/Brick"), "Task")["showItemOnPlayerHand"] = false; },
         {"glass: \"House/GroundFloor/Kitchen/BackDoor/GlassPane\" stands before task 2 "
          "(\"Tasks/BackDoorInside\") but no throwable item"}},
        {"a hiding zone in front of the neighbour",
         [](Json& s) {
             // The 3.5 in the expected message is the distance along z from the post: 10 - 6.5.
             at(s, "HidingZones/FenceBush")["position"] = {0, 1, 6.5};
         },
         {"hiding-sight: \"HidingZones/FenceBush\" (a hiding zone) is in plain view of \"Neighbour/NPC\" "
          "from his "
          "post at (0, 0, 10), 3.5"}},
        {"a hiding zone as near, behind the house wall",
         [](Json& s) {
             // Now 5.5 from the post along z, but with the wall in between; no finding may appear,
             // so distance alone must not trigger the rule.
             at(s, "HidingZones/FenceBush")["position"] = {0, 1, 4.5};
         },
         {}},
        {"a place the texts name that the level lacks",
         [](Json& s) { at(s, "Garden/FrontGarden/RedFlowerPot")["name"] = "BluePot"; },
         {"task-names: \"Tasks/GateKey\" lists \"Garden/FrontGarden/RedFlowerPot\" as named by task 0's "
          "texts, "
          "but the level has no such object"}},
        {"a text that no longer names its place",
         [](Json& s) {
             // Both texts are replaced because the rule is met as soon as either of them names the
             // place.
             auto& info = fields(at(s, "Managers"), "TaskManager")["taskInfo"][7];
             // Assigning through a key that is absent would quietly add it, so keys must be
             // spelled exactly as the level data has them.
             info["taskDefination"] = "Open the chest.";
             info["taskHint"] = "He hears you running.";
         },
         {"task-names: \"Tasks/SecretChest\" lists \"House/Basement\" as named by task 7's texts, but "
          "neither "
          "the description nor the hint says \"basement\"",
          "lists \"House/GroundFloor/BasementStairs\"", "lists \"House/Basement/Workshop\""}},
    };
    const fs::path dir = fs::temp_directory_path() / "qf-stealth-rules";
    fs::create_directories(dir);
    std::ifstream in(sourceDir / "assets" / "scenes" / "Gameplay.json");
    // Read and parsed once; the const original is copied for each case.
    const Json level = Json::parse(in);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json scene = level;
        c.edit(scene);
        const fs::path file = dir / "Gameplay.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the check reads it.
        std::ofstream(file) << scene.dump();
        // A new engine for each case, so nothing loaded for one level copy can reach the next. The
        // assets still come from the source tree; only the level is the edited file.
        Engine engine({.assetsDir = sourceDir / "assets", .echoLog = false});
        installGame(engine);
        const auto errors = engine.service<SceneManager>().check(file.string());
        // Marks the findings that some fragment explains. One finding may satisfy several
        // fragments, as both halves of the cycle case can, and one fragment may cover several
        // findings, so the counts need not agree.
        std::vector<bool> matched(errors.size(), false);
        for (const std::string& fragment : c.expected) {
            bool found = false;
            for (std::size_t i = 0; i < errors.size(); ++i) {
                if (errors[i].reason.find(fragment) == std::string::npos) continue;
                found = true;
                matched[i] = true;
            }
            EXPECT_TRUE(found) << "no finding has: " << fragment;
        }
        // The other direction: a finding that no fragment matched is reported with its full text.
        for (std::size_t i = 0; i < errors.size(); ++i)
            if (!matched[i]) ADD_FAILURE() << "unexpected: " << errors[i].text();
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace qf
