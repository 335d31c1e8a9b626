/*
 * Turns menu button presses into popups being shown. The handlers share one helper that activates
 * an object and ignores an unset reference, so a menu without one of the popups still works.
 * Nothing here hides a popup again.
 */
#include "ui/MainMenuButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "ui/RateUS_Popup.h"

namespace qf {

namespace {
void show(const Ref<SceneObject>& object) {
    if (SceneObject* o = object.get()) o->setActive(true);
}
} // namespace

void MainMenuButton::describe(TypeInfo<MainMenuButton>& t) {
    t.field("popupMoreGame", &MainMenuButton::popupMoreGame);
    t.field("popupPrivcyPolicy", &MainMenuButton::popupPrivcyPolicy);
    t.field("popupFacebook", &MainMenuButton::popupFacebook);
    t.field("popupFreeCash", &MainMenuButton::popupFreeCash);
    t.field("popupExit", &MainMenuButton::popupExit);
    t.handler("OnClickExit", &MainMenuButton::OnClickExit);
    t.handler("OnClickRateus", &MainMenuButton::OnClickRateus);
    t.handler("OnClickMoreGames", &MainMenuButton::OnClickMoreGames);
    t.handler("OnClickPrivcyPolicy", &MainMenuButton::OnClickPrivcyPolicy);
    t.handler("OnclickFacebook", &MainMenuButton::OnclickFacebook);
    t.handler("OnClickbtnFreeCash", &MainMenuButton::OnClickbtnFreeCash);
}

void MainMenuButton::OnClickExit() {
    show(popupExit);
}

// The rating popup is not a field of this menu: it is reached through the class-wide RateUS_Popup
// instance, and its popUp object is what gets shown. With no instance present the press does
// nothing.
void MainMenuButton::OnClickRateus() {
    if (RateUS_Popup* rate = RateUS_Popup::instance.get().get()) show(rate->popUp);
}

void MainMenuButton::OnClickMoreGames() {
    show(popupMoreGame);
}

void MainMenuButton::OnClickPrivcyPolicy() {
    show(popupPrivcyPolicy);
}

void MainMenuButton::OnclickFacebook() {
    show(popupFacebook);
}

void MainMenuButton::OnClickbtnFreeCash() {
    show(popupFreeCash);
}

} // namespace qf
