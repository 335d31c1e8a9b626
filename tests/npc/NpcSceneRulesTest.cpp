// `quietfoot check`'s NPC rules on the senses' stage (tests/scenarios/npc_stage.json): the stage
// passes; an NPC that lacks a piece, has a first waypoint outside its route, stands off the
// navigation mesh or has a waypoint off it is reported, naming the object.
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace qf {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path sourceDir = QF_SOURCE_DIR;

// Returns a reference into the scene, so an edit through it changes the document itself. An
// unknown name throws, so a case cannot pass by editing nothing.
Json& named(Json& list, const std::string& name) {
    for (Json& o : list)
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

// The non-const operator[] of nlohmann::json creates a missing key, so a misspelt field name in an
// edit adds a field instead of failing.
Json& aiFields(Json& scene) {
    for (Json& c : named(scene["objects"], "Neighbour")["components"])
        if (c["type"] == "AI") return c["fields"];
    throw std::runtime_error("no AI");
}

struct RuleCase {
    const char* name;
    std::function<void(Json&)> edit;
    const char* expected; ///< a fragment of the one error, or empty for none
};

TEST(NpcSceneRulesTest, CheckNamesTheNpcAndWhatIsWrongWithIt) {
    // Both firstWaypoint cases also turn standWatch off. The second case shows that this alone
    // gives no error, so the one they expect comes from the number. Valid numbers run from 1 to 3
    // here, and 0 and 4 test just outside both ends.
    const RuleCase cases[] = {
        {"the stage", [](Json&) {}, ""},
        {"patrolling from its first waypoint", [](Json& s) { aiFields(s)["standWatch"] = false; }, ""},
        {"a first waypoint past the route",
         [](Json& s) {
             aiFields(s)["standWatch"] = false;
             aiFields(s)["firstWaypoint"] = 4;
         },
         "AI on \"Neighbour\": firstWaypoint 4 lies outside the 3 waypoints of \"Route\""},
        {"a first waypoint of 0",
         [](Json& s) {
             aiFields(s)["standWatch"] = false;
             aiFields(s)["firstWaypoint"] = 0;
         },
         "firstWaypoint 0 lies outside"},
        {"no navigation agent",
         [](Json& s) {
             auto& list = named(s["objects"], "Neighbour")["components"];
             for (auto it = list.begin(); it != list.end(); ++it)
                 if ((*it)["type"] == "NavAgent") {
                     // Erasing invalidates the iterator, so the loop has to be left at once.
                     list.erase(it);
                     break;
                 }
         },
         "AI on \"Neighbour\" lacks a NavAgent on its object"},
        {"standing past the floor's edge",
         [](Json& s) {
             named(s["objects"], "Neighbour")["position"] = {0, 0, 30};
         },
         "AI on \"Neighbour\" stands off the navigation mesh at (0, 0, 30)"},
        {"a waypoint up in the air",
         [](Json& s) {
             named(named(s["objects"], "Route")["children"], "North")["position"] = {0, 4, 14};
         },
         "waypoint 2 \"Route/North\" of \"Route\" lies off the navigation mesh at (0, 4, 14)"},
    };
    const fs::path dir = fs::temp_directory_path() / "qf-npc-rules";
    fs::create_directories(dir);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(sourceDir / "tests" / "scenarios" / "npc_stage.json");
        // Parsed anew for each case, so one case's edit does not carry over into the next.
        Json scene = Json::parse(in);
        c.edit(scene);
        const fs::path file = dir / "stage.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before check() reads it. Each case overwrites the same file.
        std::ofstream(file) << scene.dump(2);
        Engine engine({.assetsDir = sourceDir / "assets", .echoLog = false});
        installGame(engine);
        const auto errors = engine.service<SceneManager>().check(file.string());
        // For a case that expects no error, each error found becomes a failure with its full text,
        // and the count below is skipped.
        if (*c.expected == '\0') {
            for (const auto& e : errors) ADD_FAILURE() << e.text();
            continue;
        }
        // Exactly one: an edit that also trips a second rule fails here. It must be an ASSERT,
        // because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].reason.find(c.expected), std::string::npos) << errors[0].reason;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace qf
