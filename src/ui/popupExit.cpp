/*
 * Fills the popup's text with a randomly picked entry each time it is enabled, and answers two
 * buttons, which reach their methods through the handler names registered in describe.
 */
#include "ui/popupExit.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"
#include "platform/ui/UiText.h"

namespace qf {

void popupExit::describe(TypeInfo<popupExit>& t) {
    t.field("descritions", &popupExit::descritions);
    t.field("showRandomDescriptions", &popupExit::showRandomDescriptions);
    t.field("descriptionText", &popupExit::descriptionText);
    t.handler("btnYes", &popupExit::btnYes);
    t.handler("btnNo", &popupExit::btnNo);
}

void popupExit::onEnable() {
    // An empty list leaves here, so the draw below has at least one entry to choose from; the text
    // then keeps what it had.
    if (!showRandomDescriptions || descritions.empty()) return;
    const int pick = engine().random().range(0, static_cast<int>(descritions.size()));
    if (UiText* t = descriptionText.get()) t->text = descritions[static_cast<std::size_t>(pick)];
}

void popupExit::btnYes() {
    engine().app().quit();
}

void popupExit::btnNo() {
    object().setActive(false);
}

} // namespace qf
