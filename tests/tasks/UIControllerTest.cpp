// The HUD: the frozen start, the task list, the task-complete popup, pause and game over.
#include "tasks/LevelFixture.h"

#include <functional>

namespace qf {
namespace {

// Starts from the plain level fixture: a test builds the level with the number of tasks it needs,
// then presses the HUD's buttons by calling their handlers.
class UIControllerTest : public test::LevelTest {};

TEST_F(UIControllerTest, LevelWaitsFrozenBehindTheStartPopup) {
    buildLevel(4);
    frames(1);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.0);
    EXPECT_TRUE(hud->popupGameStart->activeSelf());
    EXPECT_EQ(engine.prefs().getInt("isFirstTime", 0), 1);
    // Closing the start popup is what sets the clock going: the time scale was 0 after the first
    // frame and is 1 straight after this call.
    hud->OnCLickLevelStart();
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1.0);
    EXPECT_FALSE(hud->popupGameStart->activeSelf());
}

TEST_F(UIControllerTest, TaskListShowsEveryTaskWithItsStoredState) {
    // The flag is stored before the level is built, so row 2 has to pick its state up from storage
    // and not from a completion during play.
    setFlag(2);
    buildLevel(4);
    frames(1);
    ASSERT_EQ(hud->taskcontainer->children().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The row's children are read by position: 1 is the task's name, 2 its number, 4 the
        // status mark. Reordering the row template breaks these lookups.
        SceneObject& r = row(i);
        EXPECT_EQ(r.children()[1]->component<UiText>()->text, "Task " + std::to_string(i));
        EXPECT_EQ(r.children()[2]->component<UiText>()->text, std::to_string(i));
        SceneObject& mark = *r.children()[4];
        EXPECT_EQ(mark.component<UiImage>()->sprite.path, i == 2 ? "ui/done.png" : "ui/open.png") << i;
        EXPECT_EQ(mark.activeSelf(), i == 2) << "an open task keeps the template's state";
    }
}

TEST_F(UIControllerTest, CompletionMarksTheRowItselfAndHidesThePopupFourSecondsLater) {
    buildLevel(4);
    startLevel();
    // The second argument is the zero-based row, so "Task 2" goes with row 1.
    hud->TaskComplete("Task 2", 1);
    EXPECT_EQ(row(1).component<UiImage>()->sprite.path, "ui/done.png");
    EXPECT_FALSE(row(1).children()[4]->activeSelf()) << "the status mark stays as built";
    advance(3.0);
    hud->TaskComplete("Task 3", 2); // its own hide comes 4 s after it
    // Counted from the first completion this is 3.0 + 0.98 = 3.98 s, just short of its hide at 4
    // s. The next step reaches 4.03 s, long before the second completion's own hide at 7 s.
    advance(0.98);
    EXPECT_TRUE(hud->popupTaskComplete->activeSelf());
    advance(0.05);
    EXPECT_FALSE(hud->popupTaskComplete->activeSelf()) << "the first completion's hide closes it";
}

TEST_F(UIControllerTest, ARowNumberTheContainerLacksIsSkipped) {
    buildLevel(2);
    frames(1);
    // Two tasks give rows 0 and 1, so row 7 has nothing to mark. The popup must still open, which
    // shows that the missing row does not end the call early.
    hud->TaskComplete("", 7);
    EXPECT_TRUE(hud->popupTaskComplete->activeSelf());
}

TEST_F(UIControllerTest, PauseAndTaskPanelFreezeTimeAndTheirCloseButtonsResumeIt) {
    buildLevel(2);
    // The level has to be running first. Under the start popup the scale is already 0, and the
    // "pause" step would pass without doing anything.
    startLevel();
    struct Step {
        const char* name;
        std::function<void()> press;
        double scale;
        SceneObject* panel;
        bool shown;
    };
    // The steps run in this order on one HUD, each from the state the last one left. The panel
    // pointers are taken as the array is built, so the level must exist by then.
    const Step steps[] = {
        {"pause", [&] { hud->OnCLickPause(); }, 0.0, hud->popupPause.get(), true},
        {"resume", [&] { hud->OnCLickUnPause(); }, 1.0, hud->popupPause.get(), false},
        {"task list", [&] { hud->OnClickShowTaskPanel(); }, 0.0, hud->popupTasks.get(), true},
        {"close list", [&] { hud->OnClickHideTaskPanel(); }, 1.0, hud->popupTasks.get(), false},
    };
    for (const Step& s : steps) {
        s.press();
        EXPECT_DOUBLE_EQ(engine.clock().timeScale(), s.scale) << s.name;
        EXPECT_EQ(s.panel->activeSelf(), s.shown) << s.name;
    }
}

TEST_F(UIControllerTest, VideoCompleteHidesGameOverAndClearsTheOutcomeFlagOnly) {
    buildLevel(2);
    frames(1);
    hud->GameOver("careful");
    advance(1.05);
    // Set by hand, so the false read below can only come from the video callback.
    LevelsController::isGameOver = true;
    hud->OnVideoComplete();
    EXPECT_FALSE(hud->popupGameOver->activeSelf());
    EXPECT_FALSE(LevelsController::isGameOver.get());
    // Hiding the popup does not resume time; the clock still stands at 0.
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.0);
}

class CurrentTaskLineTest : public test::LevelTest {
protected:
    // Adds the optional current-task line under the HUD and hands it over. The two pointers are
    // null until this hook has run, so tests read them after building the level.
    void addToLevel() override {
        line = &make("CurrentTask", &hud->object());
        text = &make("Text", line).addComponent<UiText>();
        hud->currentTaskLine = line;
    }
    SceneObject* line = nullptr;
    UiText* text = nullptr;
};

TEST_F(CurrentTaskLineTest, NamesTheFirstOpenTaskAndFollowsEachCompletionUntilNoneIsLeft) {
    // Task 0 is already done, so the first open task, and the first text shown, is "Task 1".
    setFlag(0);
    buildLevel(3);
    startLevel();
    EXPECT_EQ(text->text, "Task 1");
    hud->TaskComplete("Reach the shed: it is at the back.", 1);
    // The line shows the text passed with the completion, cut at the colon.
    EXPECT_EQ(text->text, "Reach the shed");
    EXPECT_TRUE(line->activeSelf());
    hud->TaskComplete("", 2);
    // With 0, 1 and 2 done no task is open, and the whole line object is switched off, not just
    // its text.
    EXPECT_FALSE(line->activeSelf());
}

} // namespace
} // namespace qf
