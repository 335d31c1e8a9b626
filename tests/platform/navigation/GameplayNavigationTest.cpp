// The navigation mesh of the real level (assets/scenes/Gameplay.json) with the project's settings:
// the garden, the floors, the 1.2 m doorways and the ramps between the storeys are walkable and
// joined once the doors the tasks open are gone; the door areas keep the way in open for the
// neighbour while those doors still stand.

#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

class GameplayNavigationTest : public ::testing::Test, public EngineDriver {
protected:
    GameplayNavigationTest()
        : EngineDriver(EngineConfig{.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false}) {}
    void SetUp() override { ASSERT_TRUE(engine.service<SceneManager>().loadNow("Gameplay").empty()); }

    void hide(const char* path) {
        SceneObject* object = resolveScenePath(engine, path);
        ASSERT_NE(object, nullptr) << path;
        object->setActive(false);
    }

    NavigationWorld& nav = engine.service<NavigationWorld>();
};

struct Place {
    const char* name;
    glm::vec3 at;
};

const Place backGarden{"back garden", {0.0f, 0.0f, 12.0f}};
const Place hallway{"hallway", {0.0f, 0.0f, -4.0f}};

TEST_F(GameplayNavigationTest, EveryPartOfTheLevelIsOnTheMeshAndJoined) {
    const Place places[] = {
        {"garden by the shed", {13.3f, 0.0f, 14.0f}},
        {"kitchen", {4.0f, 0.0f, 1.5f}},
        {"dining room", {4.0f, 0.0f, -5.0f}},
        {"living room", {-4.5f, 0.0f, -3.0f}},
        {"foot of the stairs up", {0.0f, 0.0f, -2.2f}},
        {"top of the stairs", {0.0f, 3.0f, 5.2f}},
        {"bedroom", {5.0f, 3.0f, 2.5f}},
        {"foot of the basement stairs", {-7.5f, -2.7f, 4.5f}},
        {"workshop", {4.0f, -3.0f, 0.4f}},
        {"front garden", {0.0f, 0.0f, -10.0f}},
    };
    for (const Place& p : places) EXPECT_TRUE(nav.nearestPoint(p.at, 0.5f)) << p.name;
    // The neighbour's way in: through the glass back door and the side gate, and down to the
    // basement, with every door still shut (door areas); the fallen shelf blocks the stairs up.
    EXPECT_TRUE(nav.findPath(backGarden.at, hallway.at));
    EXPECT_TRUE(nav.findPath(backGarden.at, places[9].at));
    EXPECT_TRUE(nav.findPath(hallway.at, places[8].at));
    EXPECT_FALSE(nav.findPath(hallway.at, places[5].at));
    hide("House/GroundFloor/Hallway/FallenShelf");
    hide("House/GroundFloor/Hallway/BasementDoor");
    hide("House/GroundFloor/Kitchen/BackDoor/GlassPane");
    hide("Garden/Fence/Gate");
    EXPECT_GT(nav.refreshGeometry(), 0);
    for (const Place& p : places) EXPECT_TRUE(nav.findPath(hallway.at, p.at)) << p.name;
    EXPECT_TRUE(nav.findPath(backGarden.at, hallway.at));
}

} // namespace
} // namespace qf::test
