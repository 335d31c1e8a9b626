/*
 * Builds the pick-up label from the offered item's name and rewrites it only when the offer
 * changes.
 */
#include "tasks/PickupPrompt.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiText.h"
#include "tasks/HudTexts.h"
#include "tasks/pickupItem.h"

namespace qf {

void PickupPrompt::describe(TypeInfo<PickupPrompt>& t) {
    t.field("keyCaption", &PickupPrompt::keyCaption);
}

std::string PickupPrompt::promptText() const {
    const SceneObject* item = pickupItem::_itemToPic.get().get();
    std::string words = item ? itemPhrase(item->name) : std::string();
    std::string text = words.empty() ? "Pick up" : "Pick up " + words;
    // With the caption "E" and an item named "GateKey" this gives "E  Pick up the gate key"; with
    // no item, "E  Pick up".
    return keyCaption.empty() ? text : keyCaption + "  " + text;
}

// Every frame while shown, so it compares before it builds the text anew.
void PickupPrompt::refresh() {
    const Ref<SceneObject>& offered = pickupItem::_itemToPic.get();
    // `written_` lets the first call through even when nothing is offered and the two references
    // are equal.
    if (written_ && writtenFor_ == offered) return;
    if (auto* label = object().component<UiText>()) label->text = promptText();
    writtenFor_ = offered;
    written_ = true;
}

} // namespace qf
