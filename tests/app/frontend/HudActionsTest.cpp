// The HUD keys against the real level: each presses the HUD's own button through the event
// system, so it does what a click does, and nothing while the button is hidden or covered.

#include "app/frontend/HudActions.h"
#include "app/EngineAssembly.h"
#include "app/frontend/MenuFocus.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiText.h"
#include "tasks/Dropitem.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace qf {
namespace {

using Action = HudActions::Action;

class HudActionsTest : public ::testing::Test {
protected:
    HudActionsTest()
        : engine(EngineConfig{.assetsDir = QF_SOURCE_DIR "/assets", .seed = 3, .echoLog = false}),
          hud(engine) {
        installGame(engine);
        EXPECT_TRUE(engine.service<SceneManager>().loadNow("Gameplay").empty());
        frames(2);
        ui = UIController::instence.get().get();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    SceneObject& at(std::string_view path) {
        SceneObject* o = resolveScenePath(engine, path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void start() {
        engine.service<EventSystem>().click(at("HUD/PopupGameStart/Panel/StartButton"));
        frames(2);
    }
    /// The brick offered on the pickup button, as walking up to it does.
    SceneObject& offerBrick() {
        SceneObject& brick = at("Tasks/Brick");
        ui->pickupButtun->setActive(true);
        ui->pickupButtun->component<pickupItem>()->SetItemToPic(&brick, true);
        frames(1);
        return brick;
    }
    double timeScale() { return engine.clock().timeScale(); }

    Engine engine;
    HudActions hud;
    UIController* ui = nullptr;
};

TEST_F(HudActionsTest, BehindTheStartPopupKeysReachNothingBelowIt) {
    EXPECT_TRUE(hud.menuUp());
    EXPECT_FALSE(hud.tap(Action::Pickup)); // hidden: no button to press
    EXPECT_TRUE(hud.tap(Action::Back));    // the pause button is there, under the popup
    EXPECT_TRUE(hud.tap(Action::TaskList));
    frames(2);
    EXPECT_FALSE(ui->popupPause->activeSelf());
    EXPECT_FALSE(ui->popupTasks->activeSelf());
    EXPECT_TRUE(ui->popupGameStart->activeSelf());
    EXPECT_EQ(timeScale(), 0.0);
    start();
    EXPECT_FALSE(hud.menuUp());
    EXPECT_EQ(timeScale(), 1.0);
}

TEST_F(HudActionsTest, TabAndEscOpenAndCloseThePopupsTheirButtonsDo) {
    start();
    struct Step {
        Action action;
        bool tasks, paused;
    };
    const Step steps[] = {
        {Action::TaskList, true, false},                                // Tab opens the list
        {Action::TaskList, false, false},                               // and closes it
        {Action::TaskList, true, false},  {Action::Back, false, false}, // Esc closes the list first
        {Action::Back, false, true},                                    // then pauses
        {Action::TaskList, false, true}, // the list's button lies under the pause popup
        {Action::Pause, false, true},    // losing the focus never resumes
        {Action::Back, false, false},    // Esc resumes
        {Action::Pause, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "after step " << (&s - steps));
        hud.tap(s.action);
        frames(1);
        EXPECT_EQ(ui->popupTasks->activeSelf(), s.tasks);
        EXPECT_EQ(ui->popupPause->activeSelf(), s.paused);
        EXPECT_EQ(timeScale(), s.tasks || s.paused ? 0.0 : 1.0);
        EXPECT_EQ(hud.menuUp(), s.tasks || s.paused);
    }
}

TEST_F(HudActionsTest, ThePromptFollowsTheOfferedItemWhileItShows) {
    start();
    offerBrick();
    const UiText& prompt = *at("HUD/PickupButton/Prompt").component<UiText>();
    EXPECT_EQ(prompt.text, "F  Pick up the brick");
    ui->pickupButtun->component<pickupItem>()->SetItemToPic(&at("Tasks/GateKey"), true);
    frames(1);
    EXPECT_EQ(prompt.text, "F  Pick up the gate key");
}

TEST_F(HudActionsTest, FPicksTheBrickUpAndGHeldChargesAndThrowsIt) {
    start();
    SceneObject& brick = offerBrick();
    EXPECT_EQ(at("HUD/PickupButton/Prompt").component<UiText>()->text, "F  Pick up the brick");
    ASSERT_TRUE(hud.tap(Action::Pickup));
    frames(1);
    EXPECT_EQ(brick.parent(), resolveScenePath(engine, "Player/HandRig/HandAnchor"));
    EXPECT_FALSE(ui->pickupButtun->activeSelf());
    ASSERT_TRUE(ui->dropButtun->activeSelf());
    auto* drop = ui->dropButtun->component<Dropitem>();
    ASSERT_TRUE(hud.beginThrow());
    frames(78); // 1.3 s: a full charge
    EXPECT_FLOAT_EQ(drop->force, drop->MaxForce);
    EXPECT_TRUE(brick.component<Rigidbody>()->isKinematic);
    hud.endThrow();
    frames(1);
    EXPECT_FALSE(hud.throwHeld());
    EXPECT_FALSE(brick.component<Rigidbody>()->isKinematic);
    EXPECT_NEAR(glm::length(brick.component<Rigidbody>()->velocity), drop->MaxForce / 2.5f, 0.3f);
    EXPECT_FALSE(ui->dropButtun->activeSelf());
    EXPECT_FALSE(hud.beginThrow()); // nothing left to throw: no button to press
}

TEST_F(HudActionsTest, AThrowKeyBehindThePausePopupChargesNothing) {
    start();
    offerBrick();
    hud.tap(Action::Pickup);
    frames(1);
    hud.tap(Action::Back);
    frames(1);
    ASSERT_TRUE(ui->popupPause->activeSelf());
    auto* drop = ui->dropButtun->component<Dropitem>();
    drop->force = 0.0f;
    ASSERT_TRUE(hud.beginThrow()); // the button is shown, but the popup's backdrop takes the press
    frames(2);
    hud.endThrow();
    frames(1);
    EXPECT_EQ(drop->force, 0.0f);
    EXPECT_TRUE(ui->dropButtun->activeSelf());
    EXPECT_TRUE(at("Player/HandRig/HandAnchor/Brick").activeSelf());
}

TEST_F(HudActionsTest, TheDpadMovesAmongThePopupsOwnButtonsAndPressesTheChosenOne) {
    MenuFocus focus(engine);
    // Behind the start popup only its start button can be reached.
    ASSERT_EQ(focus.reachable().size(), 1u);
    EXPECT_TRUE(focus.press());
    frames(2);
    EXPECT_EQ(timeScale(), 1.0);
    hud.tap(Action::Back);
    frames(1);
    ASSERT_TRUE(ui->popupPause->activeSelf());
    const std::pair<MenuMove, const char*> moves[] = {
        {MenuMove::Down, "ResumeButton"}, // the first choice: the highest
        {MenuMove::Up, "ResumeButton"},   // the HUD's buttons under the backdrop are out of reach
        {MenuMove::Down, "ReplayButton"}, {MenuMove::Down, "HomeButton"}, {MenuMove::Right, "HomeButton"},
        {MenuMove::Up, "ReplayButton"},   {MenuMove::Up, "ResumeButton"},
    };
    for (const auto& [move, name] : moves) {
        focus.move(move);
        ASSERT_NE(focus.chosen(), nullptr);
        EXPECT_EQ(focus.chosen()->name, name);
    }
    EXPECT_TRUE(focus.press());
    frames(1);
    EXPECT_FALSE(ui->popupPause->activeSelf());
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_EQ(focus.chosen(), nullptr) << "the resume button went with its popup";
}

} // namespace
} // namespace qf
