/*
 * Shows or hides one screen and gives the covered objects the opposite state; Open and Close
 * differ only in the flag they pass to showScreen.
 */
#include "economy/ShopScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace qf {

void ShopScreen::describe(TypeInfo<ShopScreen>& t) {
    t.field("screen", &ShopScreen::screen).field("covered", &ShopScreen::covered);
    t.handler("Open", &ShopScreen::Open);
    t.handler("Close", &ShopScreen::Close);
}

void ShopScreen::Open() {
    showScreen(true);
}

void ShopScreen::Close() {
    showScreen(false);
}

void ShopScreen::showScreen(bool open) {
    // Unset entries are skipped, so the list may have gaps.
    for (const Ref<SceneObject>& other : covered)
        if (SceneObject* o = other.get()) o->setActive(!open);
    if (SceneObject* s = screen.get()) s->setActive(open);
}

} // namespace qf
