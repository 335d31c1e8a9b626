#pragma once
// MenuFocus: moving between a popup's or menu's buttons without a pointer (a gamepad's d-pad).
// The buttons it can choose are those a press at their middle would reach: shown, clickable and
// not covered, so a popup's own buttons and nothing under its backdrop. The first move chooses the
// highest of them (the leftmost of a row); later moves go to the nearest one in that direction.
// A press taps the chosen button through the event system's queue, as a click would.
//
//   focus.move(MenuMove::Down);
//   focus.press();
//   if (auto rect = focus.chosenRect()) drawFrame(*rect);

#include "app/frontend/GamepadMapping.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasRect.h"

#include <optional>
#include <vector>

namespace qf {

class Engine;
class SceneObject;

class MenuFocus {
public:
    explicit MenuFocus(Engine& engine) : engine_(engine) {}

    void move(MenuMove direction);
    /// Taps the chosen button (choosing one first when none is); false when there is none.
    bool press();
    /// The chosen button, while it can still be pressed.
    SceneObject* chosen();
    /// Its rect in canvas pixels, for drawing the choice.
    std::optional<CanvasRect> chosenRect();
    /// Forgets the choice (the popup went).
    void clear() { chosen_ = {}; }

    /// The buttons a press can reach now, in scene order.
    std::vector<SceneObject*> reachable();

private:
    Engine& engine_;
    Ref<SceneObject> chosen_;
};

} // namespace qf
