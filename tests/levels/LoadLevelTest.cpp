// LoadLevel: the scene at build index 1, a delay of game time after its own scene starts.
#include "levels/LoadLevel.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qf {
namespace {

TEST(LoadLevelTest, MovesOnToBuildIndexOneAfterItsDelayEvenFromAPausedGame) {
    test::EngineDriver driver(
        {.assetsDir = std::filesystem::path(QF_SOURCE_DIR) / "assets", .echoLog = false});
    auto& scenes = driver.engine.service<SceneManager>();
    ASSERT_FALSE(scenes.loadProject().has_value());
    driver.engine.clock().setTimeScale(0.0);
    driver.make("Loader").addComponent<LoadLevel>().Delay = 0.5f;
    driver.install();
    driver.frames(1);
    EXPECT_EQ(driver.engine.clock().timeScale(), 1.0);
    driver.seconds(0.4);
    EXPECT_NE(scenes.activeSceneIndex(), 1);
    driver.seconds(0.2);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "Splash");
}

} // namespace
} // namespace qf
