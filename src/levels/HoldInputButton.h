#pragma once
// HoldInputButton: a HUD button that holds one of the player's virtual buttons while a finger (or
// the mouse) is down on it, for touch screens: the nights' fire button holds "Fire", as the left
// mouse button does on the desktop. Letting go, or the button going away, releases it.
//
//   HUD/FireButton: UiImage, UiButton, HoldInputButton { inputName "Fire" }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class HoldInputButton : public Component {
public:
    std::string inputName = "Fire";

    static void describe(TypeInfo<HoldInputButton>& t);

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    void hold(bool held);

    bool held_ = false;
};

} // namespace qf
