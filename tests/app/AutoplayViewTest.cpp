// The bot notices the neighbour only as a player would: in the view with nothing solid between,
// or heard within 10 m (his heavy steps carry through walls); never through the house, never
// behind its back beyond earshot.
#include "tasks/GameplayFixture.h"

#include "app/autoplay/BotView.h"
#include "app/autoplay/TaskStrategy.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/prefs/PrefStore.h"

namespace qf::test {

namespace {

struct SightCase {
    const char* what;
    glm::vec3 player;
    float yaw; ///< degrees right of north
    glm::vec3 neighbour;
    bool noticed;
    bool seen;
};

} // namespace

TEST(AutoplayViewTest, TheNeighbourIsNoticedInViewOrInEarshotOnly) {
    const SightCase cases[] = {
        {"ahead through the hedge's gap, 10.8 m off", {0.5f, 0, -18.8f}, 0, {0.5f, 0, -8}, true, true},
        {"the same, behind the player's back", {0.5f, 0, -18.8f}, 180, {0.5f, 0, -8}, false, false},
        {"beyond the house, straight ahead", {0, 0, -10}, 0, {0, 0, 11}, false, false},
        {"behind the living room's front wall, 6 m off", {-5, 0, -3}, 180, {-5, 0, -9}, true, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameplayLevel level;
        level.standAt(c.player, c.yaw);
        level.at("Neighbour/NPC").node().setPosition(c.neighbour);
        level.frames(1);
        BotView view(level.engine);
        ASSERT_TRUE(view.refresh());
        EXPECT_EQ(view.neighbour().has_value(), c.noticed);
        EXPECT_EQ(view.neighbourSeen(), c.seen);
    }
}

TEST(AutoplayViewTest, TheScreenNamesTheTaskAndItsMarker) {
    GameplayLevel level;
    BotView view(level.engine);
    ASSERT_TRUE(view.refresh());
    EXPECT_EQ(view.currentTask(), "Find the gate key");
    EXPECT_EQ(view.nearestStartPoint(), "Start1");
    bool pickup = false;
    auto marker = view.taskThing(view.currentTask(), pickup);
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->object->name, "GateKey");
    EXPECT_TRUE(pickup);
    EXPECT_FALSE(view.taskThing("Dig up the garden", pickup).has_value());
    EXPECT_EQ(view.hidingSpots().size(), 5u);
    EXPECT_EQ(view.standingPanes().size(), 1u);
    EXPECT_FALSE(view.startButton()) << "the fixture has tapped Start";
}

} // namespace qf::test

namespace qf::test {

// With the gate open, the next task lies behind the glass back door: the errand is the brick, and
// with the brick in hand a throw from 3.5 m before the pane on the garden's side, facing it.
TEST(AutoplayViewTest, AStandingPaneOnTheWaySendsTheBotForTheBrickAndThenToThrow) {
    GameplayLevel level;
    level.engine.prefs().setInt("Task0", 1);
    level.engine.prefs().setInt("Task1", 1);
    ASSERT_TRUE(level.engine.service<SceneManager>().loadNow("Gameplay").empty());
    level.frames(2);
    level.engine.service<EventSystem>().click(level.at("HUD/PopupGameStart/Panel/StartButton"));
    level.frames(10);
    level.standAt({10.0f, 0.0f, 12.0f}, 0.0f);
    BotView view(level.engine);
    ASSERT_TRUE(view.refresh(false));
    ASSERT_EQ(view.currentTask(), "Break into the kitchen");
    auto& nav = level.engine.service<NavigationWorld>();
    const TaskStrategy strategy;
    Errand errand = strategy.next(view, nav);
    EXPECT_EQ(errand.kind, Errand::Kind::PickUp);
    EXPECT_EQ(errand.what, "Brick");

    level.takeTheBrick();
    level.frames(2);
    ASSERT_TRUE(view.refresh(false));
    ASSERT_TRUE(view.handItem().has_value());
    errand = strategy.next(view, nav);
    ASSERT_EQ(errand.kind, Errand::Kind::Throw);
    const glm::vec3 pane = level.at("House/GroundFloor/Kitchen/BackDoor/GlassPane").node().position();
    EXPECT_NEAR(errand.goal.z, pane.z + TaskStrategy::throwDistance, 0.01f) << "north of it, in the garden";
    EXPECT_NEAR(errand.goal.x, pane.x, 0.5f);
    EXPECT_EQ(errand.face, pane);
}

} // namespace qf::test
