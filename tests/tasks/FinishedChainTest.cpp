// A level left in the second between the last task and the game's completion: the next level
// start completes the game instead of leaving every task done and no task object in the level.
#include "tasks/LevelFixture.h"

namespace qf {
namespace {

class FinishedChainTest : public test::LevelTest {};

TEST_F(FinishedChainTest, AChainLeftAllDoneCompletesTheGameAtTheNextStart) {
    for (int k = 0; k < 3; ++k) setFlag(k);
    buildLevel(3);
    frames(1);
    EXPECT_TRUE(hud->popupGameComplete->activeSelf());
    EXPECT_FALSE(hud->popupGameStart->activeSelf()) << "nothing is left to start";
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(engine.prefs().hasKey(TaskManager::taskKey(k))) << k;
    EXPECT_EQ(manager->FindNextTaskIndex(), 0) << "a catch now hints at the first task";
}

TEST_F(FinishedChainTest, AChainWithAnOpenTaskStartsAsUsual) {
    for (int k = 0; k < 2; ++k) setFlag(k);
    buildLevel(3);
    frames(1);
    EXPECT_FALSE(hud->popupGameComplete->activeSelf());
    EXPECT_TRUE(hud->popupGameStart->activeSelf());
    EXPECT_EQ(flag(0), 1);
}

} // namespace
} // namespace qf
