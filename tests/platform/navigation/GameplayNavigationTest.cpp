// The navigation mesh of the real level (assets/scenes/Gameplay.json) with the project's settings:
// the garden, the floors, the 1.2 m doorways and the ramps between the storeys are walkable and
// joined, through the doors the tasks open (door areas) whether they still stand or not.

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
    void SetUp() override {
        ASSERT_TRUE(engine.service<SceneManager>().loadNow("Gameplay").empty());
        frames(1); // what the level's own set-up switched on joins the mesh
    }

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
    // The neighbour goes everywhere with every door still shut (door areas) and over the fallen
    // shelf (left out)...
    for (const Place& p : places) EXPECT_TRUE(nav.findPath(backGarden.at, p.at)) << p.name;
    // ... and everywhere once the tasks have cleared them.
    hide("House/GroundFloor/Hallway/FallenShelf");
    hide("House/GroundFloor/Hallway/BasementDoor");
    hide("House/GroundFloor/Kitchen/BackDoor/GlassPane");
    hide("Garden/Fence/Gate");
    EXPECT_EQ(nav.refreshGeometry(), 0); // none of them is an obstacle: nothing to build again
    for (const Place& p : places) EXPECT_TRUE(nav.findPath(backGarden.at, p.at)) << p.name;
}

TEST_F(GameplayNavigationTest, MovingFurnitureChangesOnlyItsTiles) {
    const Place coatRack{"by the coat rack", {1.9f, 0.0f, -4.8f}};
    EXPECT_FALSE(nav.isOnMesh(coatRack.at, 0.1f));
    hide("House/GroundFloor/Hallway/CoatRack");
    const int rebuilt = nav.refreshGeometry();
    EXPECT_GT(rebuilt, 0);
    EXPECT_LE(rebuilt, 4);
    EXPECT_LT(rebuilt, nav.mesh().tileCount());
    EXPECT_TRUE(nav.isOnMesh(coatRack.at, 0.1f));
}

} // namespace
} // namespace qf::test
