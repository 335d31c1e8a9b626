#pragma once
// UiButton: a clickable UI element. A click (EventSystem::click, or a press and release over it)
// runs the scene's onClick bindings in order, then the listeners added in code. It only happens
// while the button is clickable: its object active, the button enabled and interactable, and no
// canvas group on or above it non-interactable. The colours are the renderer's tint for each
// state; `pressed` follows the pointer between press and release. A UiClickSound above the
// button sounds its clicks.
//
//   button.addListener([this] { openShop(); });
//   engine.service<EventSystem>().click(button.object());

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/ui/ButtonBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace qf {

class UiButton : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    Colour normalColour{};
    Colour pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    Colour disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed = false;

    static void describe(TypeInfo<UiButton>& t);

    /// Runs after the scene's bindings, in the order added. Not saved with the scene.
    void addListener(std::function<void()> listener);
    void removeAllListeners() { listeners_.clear(); }

    bool isClickable() const;
    /// Whether a click runs anything: a binding or a listener.
    bool doesSomething() const { return !onClick.empty() || !listeners_.empty(); }
    /// The tint the renderer applies for the current state.
    Colour tint() const;

    /// A line per binding that names no target, or a handler its target lacks for its argument.
    void validate(std::vector<std::string>& problems) const override;

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override { pressed = false; }

private:
    friend class EventSystem;

    /// The click itself, without the clickable check (EventSystem::click makes it).
    void runClick();

    std::vector<std::function<void()>> listeners_;
};

} // namespace qf
