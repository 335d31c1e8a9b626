// A completed level's stored result, and the level HUD's outcome popups.
#include "levels/LevelResults.h"
#include "levels/LevelsFixture.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "progress/Constants.h"
#include "progress/PrefsManager.h"

namespace qf {
namespace {

// Stores the results of finished levels and checks what is kept, then plays levels through to see
// the popups that follow. The first fixture calls storeLevelResult() and reads the progress back
// through PrefsManager. The second builds levels from short descriptions, lets seconds pass, kills
// a target or runs out of time, and inspects the HUD. A completion is stored first, its popup
// opens after a delay, and the clock is then frozen. Levels are indexed from 0, but the HUD counts
// nights from 1.
class LevelResultsTest : public test::EngineTest {};

TEST_F(LevelResultsTest, AFirstCompletionStoresItsStarsAndTimeAndOpensTheNextLevel) {
    storeLevelResult(0, LevelMode::TimeTrial, 2, 45, 3);
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(0), PrefsManager::completed);
    EXPECT_EQ(PrefsManager::getLevelsStars(0), 2);
    EXPECT_EQ(PrefsManager::getLevelBestTime(0), 45);
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(1), PrefsManager::unLocked);
    EXPECT_FALSE(Constants::isLevelLocked(1));
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(2), "") << "only the next one";
}

TEST_F(LevelResultsTest, TheLastLevelOpensNothingBeyondIt) {
    storeLevelResult(2, LevelMode::FreeTime, 3, 80, 3);
    // Index 2 is the last of three levels. An empty status is what a level without a stored one
    // reads as, so this shows that no entry was made for index 3.
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(3), "");
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(2), PrefsManager::completed);
}

TEST_F(LevelResultsTest, TheBetterStarsAndTheBetterTimeForTheModeAreKept) {
    // first result, second result -> stored stars and time
    const struct {
        LevelMode mode;
        int stars1, time1, stars2, time2, keptStars, keptTime;
    } table[] = {
        {LevelMode::FreeTime, 1, 90, 3, 60, 3, 60},  // fewer seconds spent is better
        {LevelMode::FreeTime, 3, 60, 1, 90, 3, 60},  // a worse run changes nothing
        {LevelMode::TimeTrial, 2, 20, 1, 50, 2, 50}, // more seconds left is better
        {LevelMode::TimeTrial, 2, 50, 3, 20, 3, 50}, // better stars, worse time: each kept
        {LevelMode::TimeTrial, 0, 0, 5, 10, 3, 10},  // never more stars than the screen shows
    };
    for (const auto& row : table) {
        // Clears the store so that the row begins without a result; the best values of the row
        // above would otherwise take part in the comparison.
        engine.prefs().deleteAll();
        storeLevelResult(1, row.mode, row.stars1, row.time1, 3);
        // Stars and time are compared separately, so the stored pair may come from two different
        // runs: 2 stars with 50 s, then 3 stars with 20 s, leaves 3 stars and 50 s.
        storeLevelResult(1, row.mode, row.stars2, row.time2, 3);
        EXPECT_EQ(PrefsManager::getLevelsStars(1), row.keptStars) << row.stars1 << " then " << row.stars2;
        EXPECT_EQ(PrefsManager::getLevelBestTime(1), row.keptTime) << row.time1 << " then " << row.time2;
    }
}

class LevelOutcomeTest : public test::LevelsTest {};

TEST_F(LevelOutcomeTest, CompletionStoresAtOnceAndShowsThePopupAfterwardsFrozen) {
    // In free time the seconds spent count up, so finishing at 12 s is well within the 60 s needed
    // for three stars.
    build({{.mode = LevelMode::FreeTime, .time3Star = 60, .time2Star = 120}, {.limit = 60}});
    startAndTick(12);
    kill(0, 0);
    // No time has passed since the kill, so the result is safe in the store even if the popup is
    // never reached.
    EXPECT_EQ(PrefsManager::getLevelBestTime(0), 12) << "stored the moment it completes";
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(1), PrefsManager::unLocked);
    // The two waits bracket the popup's delay: hidden at 1.4 s after the kill, shown by 1.6 s.
    seconds(1.4);
    EXPECT_FALSE(hud->popupLevelComplete->activeSelf());
    seconds(0.2);
    ASSERT_TRUE(hud->popupLevelComplete->activeSelf());
    EXPECT_EQ(hud->completeTime->text, "Time 0:12");
    EXPECT_EQ(hud->completeBest->text, "Best: 0:12, 3 stars");
    EXPECT_TRUE(hud->nextButton->activeSelf());
    for (auto& star : hud->completeStars) EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    // Called while the time scale is 0, so choosing the next level must not depend on game time
    // moving.
    hud->OnClickNextLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 1);
}

TEST_F(LevelOutcomeTest, TheLastLevelsPopupOffersNoNextLevel) {
    // Index 1 is the last of the two levels built below; it is chosen before build() so that this
    // is the level played.
    PrefsManager::setCurrentLevel(1);
    build({{.limit = 60}, {.limit = 60, .time3Star = 50, .time2Star = 20}});
    startAndTick(15);
    kill(0, 0);
    seconds(2.0);
    EXPECT_FALSE(hud->nextButton->activeSelf());
    // The limit of 60 s less 15 s played leaves 45 s. That is under the 50 s for three stars and
    // over the 20 s for two, so the second star shows and the third does not.
    EXPECT_EQ(hud->completeTime->text, "Time left 0:45");
    EXPECT_TRUE(hud->completeStars[1]->activeSelf());
    EXPECT_FALSE(hud->completeStars[2]->activeSelf()) << "two stars after 50 s left";
}

TEST_F(LevelOutcomeTest, TimeUpShowsTheFailedPopupAndFreezesTheLevel) {
    build({{.limit = 2}});
    // Runs one second past the limit of 2 s, with nothing killed, so the level is lost on time.
    startAndTick(3);
    EXPECT_TRUE(gameOver());
    seconds(0.6);
    EXPECT_TRUE(hud->popupLevelFailed->activeSelf());
    EXPECT_EQ(hud->failedReason->text, "Time's up! Night 1 is lost.");
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    // "Null" is what the complete status reads as when none is stored; the unlock status reads as
    // an empty text instead.
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(0), "Null") << "a failure stores nothing";
}

TEST_F(LevelOutcomeTest, TheClockShowsTheNightTheTimeAndTheStarsHeld) {
    build({{.limit = 75, .time3Star = 74, .time2Star = 10}});
    startAndTick(2);
    // 75 s less 2 s is 73 s, shown as 1:13. That is one second below the three-star mark of 74, so
    // the third star is already gone.
    EXPECT_EQ(hud->clockText->text, "Night 1   1:13");
    EXPECT_TRUE(hud->clockStars[1]->activeSelf());
    EXPECT_FALSE(hud->clockStars[2]->activeSelf());
    EXPECT_EQ(controller->levelsStar, 2);
}

TEST(LevelClockFace, MinutesAndTwoDigitSeconds) {
    EXPECT_EQ(LevelHud::clockFace(0), "0:00");
    EXPECT_EQ(LevelHud::clockFace(9), "0:09");
    EXPECT_EQ(LevelHud::clockFace(75), "1:15");
    // A time below zero is shown as zero, so an overrun never puts a minus sign on the clock.
    EXPECT_EQ(LevelHud::clockFace(-3), "0:00");
}

} // namespace
} // namespace qf
