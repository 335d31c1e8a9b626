// `quietfoot check`'s camera rules: the scenario's rig passes; a rig that lacks a piece the
// camera's set-up needs is reported with that piece named; a line-of-sight mask that sees the
// player's own layer is reported while the third-person view is allowed.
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

// The path is fixed at build time, so the test does not depend on the directory it is run from.
const fs::path sourceDir = QF_SOURCE_DIR;
const fs::path rigFile = sourceDir / "tests" / "scenarios" / "camera_rig.json";

// Reads the file anew on each call, so one case's edits cannot reach the next. Parsing throws if
// the content is not valid JSON.
Json readRig() {
    std::ifstream in(rigFile);
    return Json::parse(in);
}

// Follows the names down through the children and returns a reference into the scene, so edits
// through it change the scene itself. The path must not be empty and each name must exist at its
// level; among siblings of the same name the last is taken.
Json& object(Json& scene, const std::vector<std::string>& path) {
    Json* list = &scene["objects"];
    Json* found = nullptr;
    for (const auto& step : path) {
        for (Json& o : *list)
            if (o["name"] == step) found = &o;
        list = &(*found)["children"];
    }
    return *found;
}

// Takes out the first component of that type and returns at once, since erasing invalidates the
// iterator. A type that is not there leaves the list unchanged.
void removeComponent(Json& o, const std::string& type) {
    auto& list = o["components"];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["type"] == type) {
            list.erase(it);
            return;
        }
    }
}

// Relies on the camera control being the first component of MainCamera in the scenario file.
Json& cameraFields(Json& scene) {
    return object(scene, {"Player", "CameraRig", "MainCamera"})["components"][0]["fields"];
}

struct RuleCase {
    const char* name;
    std::function<void(Json&)> edit;
    const char* expected; ///< a fragment of the one error, or empty for none
};

TEST(CameraSceneRulesTest, CheckNamesWhatTheCameraRigLacks) {
    // Each edit breaks one thing, so one error is expected at most. The weapon holder case reaches
    // its component by index 4, so the order of the player's components in the file matters. A
    // clipMask of -1 has all bits set and so includes layer 8.
    const RuleCase cases[] = {
        {"the complete rig", [](Json&) {}, ""},
        {"no aim and bob", [](Json& s) { removeComponent(object(s, {"Player"}), "AimAndBob"); },
         "AimAndBob on \"Player\""},
        {"no body controller",
         [](Json& s) { removeComponent(object(s, {"Player"}), "PlayerBodyController"); },
         "PlayerBodyController on \"Player\""},
        {"no carrier on the pivot",
         [](Json& s) {
             removeComponent(object(s, {"Player", "CameraRig"}), "CameraAnimationCarrier");
         },
         "CameraAnimationCarrier on \"Player/CameraRig\""},
        {"no weapon set",
         [](Json& s) {
             removeComponent(object(s, {"Player", "CameraRig", "MainCamera", "WeaponHolder"}),
                             "PlayerWeapons");
         },
         "PlayerWeapons on \"Player/CameraRig/MainCamera/WeaponHolder\""},
        {"no weapon holder anywhere",
         [](Json& s) { object(s, {"Player"})["components"][4]["fields"].erase("weaponObj"); },
         "a weapon holder"},
        {"no player object", [](Json& s) { cameraFields(s).erase("playerObj"); },
         "a player object in playerObj"},
        {"a mask that sees the player", [](Json& s) { cameraFields(s)["clipMask"] = -1; },
         "clipMask includes layer 8 of the player"},
        {"a mask that sees the player, third person off",
         [](Json& s) {
             cameraFields(s)["clipMask"] = -1;
             cameraFields(s)["allowThirdPerson"] = false;
         },
         ""},
    };
    const fs::path dir = fs::temp_directory_path() / "qf-camera-rules";
    fs::create_directories(dir);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json scene = readRig();
        c.edit(scene);
        const fs::path file = dir / "rig.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the check reads it.
        std::ofstream(file) << scene.dump(2);
        // A new engine for each case keeps scene state and log apart.
        Engine engine({.assetsDir = sourceDir / "assets", .echoLog = false});
        installGame(engine);
        const auto errors = engine.service<SceneManager>().check(file.string());
        if (*c.expected == '\0') {
            for (const auto& e : errors) ADD_FAILURE() << e.text();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].reason.find(c.expected), std::string::npos) << errors[0].reason;
        // The error points at the camera component that needs the piece, even when the piece is
        // absent from another object.
        EXPECT_NE(errors[0].pointer.find("/components/0"), std::string::npos) << errors[0].pointer;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace qf
