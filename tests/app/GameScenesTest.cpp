// The game's own scenes, as the program sees them: every scene of the build list passes the
// checks, game rules included, names only asset files that are there, and loads.

#include "app/AssetFileCheck.h"
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSource.h"
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qf {
namespace {

const std::filesystem::path realAssets = std::filesystem::path(QF_SOURCE_DIR) / "assets";

TEST(GameScenes, EveryBuildSceneChecksAndLoadsWithTheGamesComponents) {
    Engine engine({.assetsDir = realAssets, .echoLog = false});
    installGame(engine);
    ASSERT_FALSE(engine.service<SceneManager>().loadProject().has_value());
    EXPECT_EQ(engine.app().identifier(), engine.service<SceneManager>().project().appIdentifier);
    const auto& scenes = engine.service<SceneManager>().project().buildScenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        for (const auto& e : engine.service<SceneManager>().check(scenes[i])) ADD_FAILURE() << e.text();
        const auto file = SceneSource::fileOf(realAssets, scenes[i]);
        auto json = readJsonFile(file, file.string());
        ASSERT_TRUE(std::holds_alternative<Json>(json));
        for (const auto& e :
             missingAssetFiles(std::get<Json>(json), file.string(), engine.types(), realAssets))
            ADD_FAILURE() << e.text();
        for (const auto& e : engine.service<SceneManager>().loadNow(scenes[i])) ADD_FAILURE() << e.text();
        EXPECT_EQ(engine.service<SceneManager>().activeSceneIndex(), static_cast<int>(i));
    }
}

} // namespace
} // namespace qf
