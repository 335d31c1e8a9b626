/*
 * Passes pointer presses on to the named virtual button and remembers whether it holds it.
 */
#include "levels/HoldInputButton.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"

namespace qf {

void HoldInputButton::describe(TypeInfo<HoldInputButton>& t) {
    t.field("inputName", &HoldInputButton::inputName);
}

void HoldInputButton::onPointerDown(const PointerEvent&) {
    hold(true);
}

void HoldInputButton::onPointerUp(const PointerEvent&) {
    hold(false);
}

void HoldInputButton::onDisable() {
    // Only a press made here is released, so disabling an idle button leaves the input state
    // alone.
    if (held_) hold(false);
}

void HoldInputButton::hold(bool held) {
    held_ = held;
    engine().input().setButton(inputName, held);
}

} // namespace qf
