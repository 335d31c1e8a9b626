#pragma once
// PickupPrompt: the line beside the pickup button that names what it offers, "F  Pick up the
// brick", from the offered item's name. It sits on a child of the button, so it shows and hides
// with it; it writes its object's UiText whenever it is shown and whenever, while it is, the
// offered item changes.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/Ref.h"

#include <string>

namespace qf {

class UiText;

class PickupPrompt : public Component {
public:
    std::string keyCaption = "F"; ///< the key that picks up, before the words; empty for none

    static void describe(TypeInfo<PickupPrompt>& t);

    void onEnable() override {
        written_ = false;
        refresh();
    }
    void onUpdate() override { refresh(); }
    void onFieldsChanged() override { written_ = false; }

    /// What the prompt reads for the item offered now.
    std::string promptText() const;

private:
    void refresh();

    Ref<SceneObject> writtenFor_; ///< the item the text names
    bool written_ = false;
};

} // namespace qf
