// The task chain: level start, the next-task search, completions, game complete and game over.
#include "tasks/LevelFixture.h"

#include "platform/services/Random.h"

#include <set>

namespace qf {
namespace {

// Tests build a chain of tasks numbered from 0, then drive it through stored flags, TaskComplete
// or damage to the player. Delayed effects are checked by advancing the clock to just before and
// just after they are due.
class TaskManagerTest : public test::LevelTest {};

TEST_F(TaskManagerTest, LevelStartPlacesAndActivatesThePlayerAndSwitchesTheSurroundingsOn) {
    buildLevel(4, 1);
    SceneObject& player = *manager->player;
    EXPECT_TRUE(player.activeSelf());
    EXPECT_TRUE(manager->enviroment->activeSelf());
    EXPECT_FLOAT_EQ(player.node().position().z, -5.0f);
    // Both statics must point at the objects of the level just built, since other code reaches the
    // manager and the HUD through them.
    EXPECT_EQ(TaskManager::instance.get().get(), manager);
    EXPECT_EQ(UIController::instence.get().get(), hud);
}

/// A level of its own per seed, to see which start point each seed picks.
class LevelWithSeed : public test::LevelTest {
public:
    explicit LevelWithSeed(std::uint64_t seed) {
        // Reseeding has to come before the build, because the start point is picked while the
        // level is being built.
        engine.random().reseed(seed);
        buildLevel(1, 3);
    }
    float startX() const { return manager->player->node().position().x; }
    // The test framework declares this as pure virtual. The empty override lets the class be
    // constructed by hand inside another test.
    void TestBody() override {}
};

TEST(TaskManagerStartPoints, EachOfThreeStartPointsIsChosen) {
    std::set<int> chosen;
    // Each seed gets its own short-lived level, and the loop ends early once three different
    // positions have been seen. A position other than 0, 10 or 20 would make the set comparison
    // fail.
    for (std::uint64_t seed = 1; seed <= 40 && chosen.size() < 3; ++seed) {
        chosen.insert(static_cast<int>(LevelWithSeed(seed).startX()));
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 10, 20}));
}

TEST_F(TaskManagerTest, NextTaskIsTheFirstOpenOneWhateverTheOrderOfCompletion) {
    buildLevel(4);
    setFlag(0);
    // With 0 and 2 done the search returns 1, the lowest open number, and not 3, which follows the
    // latest completion. Once all four are done it returns -1.
    setFlag(2);
    EXPECT_EQ(manager->FindNextTaskIndex(), 1);
    for (int k : {1, 3}) setFlag(k);
    EXPECT_EQ(manager->FindNextTaskIndex(), -1);
}

TEST_F(TaskManagerTest, CompletionStoresTheFlagAndShowsTheNextTask) {
    buildLevel(4);
    manager->TaskComplete(0);
    EXPECT_EQ(flag(0), 1);
    EXPECT_TRUE(manager->taskInfo[0].isTaskComplete);
    EXPECT_TRUE(hud->popupTaskComplete->activeSelf());
    EXPECT_EQ(hud->txtNextTask->text, "Task 1");
    EXPECT_EQ(hud->txtTaskDone->text, "Task 1") << "the done text also shows the next task";
}

TEST_F(TaskManagerTest, TaskNumbersOutsideTheChainAreIgnored) {
    buildLevel(2);
    // A chain of two accepts 0 and 1, so -1 and 2 are the nearest numbers outside it. The key
    // checks below show that neither was written to the store.
    for (int n : {-1, 2, 99}) manager->TaskComplete(n);
    EXPECT_FALSE(hud->popupTaskComplete->activeSelf());
    EXPECT_FALSE(engine.prefs().hasKey("Task-1"));
    EXPECT_FALSE(engine.prefs().hasKey("Task2"));
}

TEST_F(TaskManagerTest, LastCompletionClearsTheWholeStoreOneSecondLater) {
    buildLevel(2);
    startLevel();
    engine.prefs().setInt("PlayerTotalCash", 500);
    manager->TaskComplete(0);
    manager->TaskComplete(1);
    EXPECT_EQ(hud->txtNextTask->text, "");
    EXPECT_FALSE(hud->txtNextTask->object().activeSelf());
    EXPECT_TRUE(engine.log().contains(LogLevel::Debug, "All task Completed "));
    // The clear is due after one second: at 0.98 s the flag is still stored, at 1.03 s the store
    // is empty.
    advance(0.98);
    EXPECT_EQ(flag(1), 1);
    advance(0.05);
    EXPECT_FALSE(engine.prefs().hasKey("Task0"));
    EXPECT_FALSE(engine.prefs().hasKey("PlayerTotalCash")) << "every key goes, not only task flags";
    EXPECT_TRUE(hud->popupGameComplete->activeSelf());
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1.0) << "the level runs on behind the popup";
}

TEST_F(TaskManagerTest, CatchFollowsItsTimeLineWithTheNextTasksHint) {
    buildLevel(4);
    startLevel();
    // Tasks 0 and 1 are done, so the next open one is 2 and its hint is the one expected in the
    // popup.
    setFlag(0);
    setFlag(1);
    vitals->ApplyDamage(5.0f);
    EXPECT_FALSE(input->enabled()) << "input is cut at once";
    EXPECT_TRUE(neighbourCamera->activeSelf());
    advance(0.98);
    EXPECT_FALSE(hud->popupGameOver->activeSelf());
    advance(0.05);
    EXPECT_TRUE(hud->popupGameOver->activeSelf());
    EXPECT_EQ(hud->gameOverMessage->text, "Hint 2");
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1.0);
    // The popup comes one second after the damage and the freeze about a second after that: time
    // still runs at 1.03 s and stands still at 2.03 s.
    advance(1.0);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.0);
}

TEST_F(TaskManagerTest, CatchHintIsEmptyBeforeGameCompleteAndTheFirstTasksAfterIt) {
    buildLevel(1);
    startLevel();
    // Counted from this damage, the only task completes at 0.5 s, the popup is checked at 1.05 s,
    // the cleared store at 1.55 s and the freeze at 2.05 s.
    vitals->ApplyDamage(1.0f);
    advance(0.5);
    manager->TaskComplete(0); // the catch's hint is read in the second before game complete
    advance(0.55);
    EXPECT_TRUE(hud->popupGameOver->activeSelf());
    EXPECT_EQ(hud->gameOverMessage->text, "");
    advance(0.5);
    ASSERT_FALSE(engine.prefs().hasKey("Task0")) << "game complete cleared the store";
    advance(0.5);
    ASSERT_DOUBLE_EQ(engine.clock().timeScale(), 0.0) << "the first catch froze the level";
    hud->popupGameOver->setActive(false);
    // Time has to run again before the second catch, or its delayed popup would never come due.
    // The store is empty by now, so task 0 is open again and supplies the hint.
    engine.clock().setTimeScale(1.0);
    vitals->ApplyDamage(1.0f);
    advance(1.05);
    EXPECT_EQ(hud->gameOverMessage->text, "Hint 0");
}

TEST_F(TaskManagerTest, EveryDamageRepeatsTheSequenceAndPausingHoldsIt) {
    buildLevel(2);
    startLevel();
    vitals->ApplyDamage(1.0f);
    advance(0.5);
    // The two damages are half a second apart, so their popups are due at 1.0 s and 1.5 s of level
    // time. The three paused seconds do not count: the checks after unpausing fall at 1.05 s and
    // 1.55 s.
    vitals->ApplyDamage(1.0f);
    hud->OnCLickPause();
    advance(3.0);
    EXPECT_FALSE(hud->popupGameOver->activeSelf()) << "a paused level holds the delayed call";
    hud->OnCLickUnPause();
    advance(0.55);
    EXPECT_TRUE(hud->popupGameOver->activeSelf());
    hud->popupGameOver->setActive(false);
    advance(0.5);
    EXPECT_TRUE(hud->popupGameOver->activeSelf()) << "the second damage shows it again";
}

} // namespace
} // namespace qf
