/*
 * Answers the main menu's buttons by starting the level, switching dialogs on and off, quitting,
 * or opening pages. Dialogs are set by reference and ignored when unset. The exit button only
 * opens the quit dialog; quitting itself waits for OnClickYes.
 */
#include "ui/MainUIController.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "ui/Loading.h"
#include "ui/PageLinks.h"

namespace qf {

namespace {
void showMenuObject(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}
} // namespace

void MainUIController::describe(TypeInfo<MainUIController>& t) {
    t.field("loading", &MainUIController::loading);
    t.field("quitDialog", &MainUIController::quitDialog);
    t.field("popupResetGame", &MainUIController::popupResetGame);
    t.handler("OnClickPlay", &MainUIController::OnClickPlay);
    t.handler("OnClickNewGame", &MainUIController::OnClickNewGame);
    t.handler("OnClickExit", &MainUIController::OnClickExit);
    t.handler("OnClickYes", &MainUIController::OnClickYes);
    t.handler("OnClickNo", &MainUIController::OnClickNo);
    t.handler("objectDeactive", &MainUIController::objectDeactive);
    t.handler("OnRateUs", &MainUIController::OnRateUs);
    t.handler("OnMoreGames", &MainUIController::OnMoreGames);
    t.handler("OnClickPrivacyPolicy", &MainUIController::OnClickPrivacyPolicy);
}

void MainUIController::onCreate() {
    // Restores normal speed in case an earlier scene left the clock slowed or stopped. The
    // overlay's delay before loading runs on game time, so at a scale of 0 the play button would
    // never get to the level.
    engine().clock().setTimeScale(1.0);
}

void MainUIController::OnClickPlay() {
    // The overlay is not activated here because LoadLevel does that itself. An object without a
    // Loading component leaves the press without effect.
    if (SceneObject* o = loading.get())
        if (auto* overlay = o->component<Loading>()) overlay->LoadLevel("Gameplay", 0.8f);
}

void MainUIController::OnClickNewGame() {
    showMenuObject(popupResetGame, true);
}

void MainUIController::OnClickExit() {
    showMenuObject(quitDialog, true);
}

void MainUIController::OnClickYes() {
    engine().app().quit();
}

void MainUIController::OnClickNo() {
    showMenuObject(quitDialog, false);
}

void MainUIController::objectDeactive(Ref<SceneObject> dialog) {
    showMenuObject(dialog, false);
}

void MainUIController::OnRateUs() {
    openPage(engine(), storePageOfThisApp(engine()));
}

void MainUIController::OnMoreGames() {
    // The address is looked up by key in the app's links, so it can change without touching this
    // code.
    openPage(engine(), engine().app().link("developer"));
}

void MainUIController::OnClickPrivacyPolicy() {
    openPage(engine(), engine().app().link("privacyPolicy"));
}

} // namespace qf
