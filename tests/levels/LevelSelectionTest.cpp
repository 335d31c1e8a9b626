// The level-selection buttons: their three looks from the stored progress, and a press.
#include "levels/LevelSelection.h"
#include "levels/LevelSelectPanel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsManager.h"
#include "support/EngineFixture.h"

namespace qf {
namespace {

// Builds level buttons, writes progress to the store, and checks the look of each button and what
// a press does. The store behind PrefsManager links the two sides: a button reads it when the
// scene starts and again when its object is switched back on, so progress must be written before
// either. Level numbers count from 0, while the label on the button counts from 1.
class LevelSelectionTest : public test::EngineTest {
protected:
    /// A button for level `levelNo` with a lock, a star panel of three stars and a time text.
    LevelSelection& button(int levelNo) {
        SceneObject& o = make("Level" + std::to_string(levelNo));
        o.addComponent<UiButton>();
        auto& selection = o.addComponent<LevelSelection>();
        selection.levelNo = levelNo;
        selection.levelTxt = &make("Number", &o).addComponent<UiText>();
        selection.levelLock = &make("Lock", &o);
        selection.starPanel = &make("Stars", &o);
        // Starts hidden, so a test that finds the panel shown knows that the button switched it
        // on.
        selection.starPanel->setActive(false);
        for (int i = 0; i < 3; ++i) selection.star.push_back(&make("Star", selection.starPanel.get()));
        selection.levelTimeText = &make("Time", &o).addComponent<UiText>();
        // A recognisable starting text: it must survive on a locked button and be replaced on an
        // open or completed one.
        selection.levelTimeText->text = "0 sec";
        return selection;
    }
    // Reads each star's own switch, so the answer does not depend on whether the panel around them
    // is shown.
    static std::vector<bool> starsShown(const LevelSelection& s) {
        std::vector<bool> shown;
        for (const auto& star : s.star) shown.push_back(star->activeSelf());
        return shown;
    }
};

TEST_F(LevelSelectionTest, LockedOpenAndCompletedLooks) {
    // Level 0 is open without a result and level 1 is completed. Level 2 gets no entry at all, and
    // that is what makes it locked.
    PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    PrefsManager::setCurrentLevelStatus(1, PrefsManager::unLocked);
    PrefsManager::setLevelCompleteStatus(1, PrefsManager::completed);
    PrefsManager::setLevelsStars(1, 2);
    PrefsManager::setLevelBestTime(1, 45);
    LevelSelection& open = button(0);
    LevelSelection& completed = button(1);
    LevelSelection& locked = button(2);
    install();
    frames(1);

    EXPECT_EQ(open.levelTxt->text, "1") << "numbered from 1";
    EXPECT_FALSE(open.levelLock->activeSelf());
    EXPECT_TRUE(open.levelButton->interactable);
    // An open level without a best time shows dashes, not a time of zero.
    EXPECT_EQ(open.levelTimeText->text, "--:--");
    EXPECT_EQ(starsShown(open), (std::vector<bool>{false, false, false}));

    EXPECT_FALSE(completed.levelLock->activeSelf());
    EXPECT_EQ(completed.levelTimeText->text, "45 sec");
    EXPECT_TRUE(completed.starPanel->activeSelf());
    EXPECT_EQ(starsShown(completed), (std::vector<bool>{true, true, false}));

    EXPECT_EQ(locked.levelTxt->text, "3");
    EXPECT_TRUE(locked.levelLock->activeSelf());
    EXPECT_FALSE(locked.levelButton->interactable);
    EXPECT_EQ(locked.levelTimeText->text, "0 sec") << "a locked look leaves the time as it was";

    // Calls the handler directly, past the disabled button, so the refusal has to come from
    // loadLevel() itself. Had it gone through, the current level would read 2.
    locked.loadLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 0) << "a locked level cannot be chosen";
    completed.loadLevel();
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 1);
}

TEST_F(LevelSelectionTest, TheLookFollowsTheStoreEachTimeThePanelShows) {
    PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    LevelSelection& second = button(1);
    install();
    frames(1);
    ASSERT_TRUE(second.levelLock->activeSelf());
    // The store changes while the button is off, so it cannot have followed along. No frame runs
    // after it is switched on again, so the new look must be in place when setActive() returns.
    second.object().setActive(false);
    PrefsManager::setCurrentLevelStatus(1, PrefsManager::unLocked);
    PrefsManager::setLevelCompleteStatus(1, PrefsManager::completed);
    // Seven stars against three star objects: all three light up, and the count must not be used
    // to index beyond them.
    PrefsManager::setLevelsStars(1, 7); // more than the panel has
    second.object().setActive(true);
    EXPECT_FALSE(second.levelLock->activeSelf());
    EXPECT_EQ(starsShown(second), (std::vector<bool>{true, true, true}));
}

TEST_F(LevelSelectionTest, ThePanelKeepsTheLevelSelectPanelOnAFreshStore) {
    SceneObject& panel = make("LevelSelect");
    panel.addComponent<LevelSelectPanel>();
    LevelSelection& first = button(0);
    // The button goes under the panel before the scene is installed, so both start together.
    // Nothing is stored beforehand: the panel has to open level 0, and the button has to show it
    // as open by the end of the first frame.
    first.object().setParent(panel, false);
    install();
    frames(1);
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(0), PrefsManager::unLocked);
    EXPECT_FALSE(first.levelLock->activeSelf());
    EXPECT_TRUE(first.levelButton->interactable);
}

} // namespace
} // namespace qf
