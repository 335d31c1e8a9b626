/*
 * Translates controller buttons into commands and raw stick and trigger values into movement,
 * turning and held states. Buttons go through one of two tables, chosen by whether a menu is up,
 * and keep no state. Axes do: set() stores stick positions unfiltered and updates the trigger
 * states, while the dead zone is applied when move(), lookRate() or sticksPushed() reads them.
 */
#include "app/frontend/GamepadMapping.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

using Action = HudActions::Action;

PadCommand input(std::string_view name) {
    return {.input = name};
}
// One button can do both: West taps the pickup button and also holds the "Use" input.
PadCommand hud(Action action, std::string_view also = {}) {
    return {.input = also, .hud = action};
}
PadCommand menu(MenuMove move) {
    return {.menuMove = move};
}

PadCommand inMenu(PadButton button) {
    switch (button) {
    case PadButton::DpadUp:
        return menu(MenuMove::Up);
    case PadButton::DpadDown:
        return menu(MenuMove::Down);
    case PadButton::DpadLeft:
        return menu(MenuMove::Left);
    case PadButton::DpadRight:
        return menu(MenuMove::Right);
    case PadButton::South:
        return {.menuPress = true};
    case PadButton::East:
    case PadButton::Start:
        return hud(Action::Back);
    case PadButton::Back:
        return hud(Action::TaskList);
    default:
        return {};
    }
}

PadCommand inPlay(PadButton button) {
    switch (button) {
    case PadButton::South:
        return input("Jump");
    case PadButton::East:
        return input("Crouch");
    case PadButton::West:
        return hud(Action::Pickup, "Use");
    case PadButton::North:
        return hud(Action::Shuffle);
    case PadButton::Start:
        return hud(Action::Back);
    case PadButton::Back:
        return hud(Action::TaskList);
    case PadButton::LeftShoulder:
        return input("Toggle View");
    case PadButton::RightShoulder:
        return input("Fire");
    case PadButton::LeftStick:
        return input("Sprint");
    case PadButton::RightStick:
        return input("Melee");
    case PadButton::DpadLeft:
        return input("LeanLeft");
    case PadButton::DpadRight:
        return input("LeanRight");
    case PadButton::DpadDown:
        return input("Prone");
    case PadButton::DpadUp:
        return {};
    }
    return {};
}

float unit(std::int16_t value) {
    // -32768 / 32767 falls just below -1, so the clamp keeps both ends symmetric.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

/// A stick's push with the dead zone cut out and the rest stretched back to 0..1.
glm::vec2 live(glm::vec2 stick) {
    const float length = glm::length(stick);
    // Also keeps a centred stick, whose length is 0, from reaching the division below.
    if (length <= GamepadAxes::stickDeadZone) return glm::vec2(0.0f);
    const float scaled =
        std::min((length - GamepadAxes::stickDeadZone) / (1.0f - GamepadAxes::stickDeadZone), 1.0f);
    // Works on the length, so the direction is kept. A push of 0.62 gives (0.62 - 0.24) / 0.76 =
    // 0.5; a diagonal longer than 1 is held to 1.
    return stick / length * scaled;
}

bool trigger(float value, bool held) {
    // Two thresholds stop flicker: at 0.4 a held trigger stays held and a released one stays
    // released.
    return held ? value >= GamepadAxes::triggerUp : value > GamepadAxes::triggerDown;
}

} // namespace

PadCommand padButtonCommand(PadButton button, bool menuUp) {
    return menuUp ? inMenu(button) : inPlay(button);
}

void GamepadAxes::set(PadAxis axis, std::int16_t value) {
    switch (axis) {
    case PadAxis::LeftX:
        left_.x = unit(value);
        break;
    case PadAxis::LeftY:
        left_.y = -unit(value); // SDL's y grows downward; pushing away walks forward
        break;
    case PadAxis::RightX:
        right_.x = unit(value);
        break;
    case PadAxis::RightY:
        right_.y = -unit(value);
        break;
    case PadAxis::LeftTrigger:
        // The previous state goes in because it decides which threshold applies.
        aim_ = trigger(unit(value), aim_);
        break;
    case PadAxis::RightTrigger:
        throw_ = trigger(unit(value), throw_);
        break;
    }
}

glm::vec2 GamepadAxes::move() const {
    return live(left_);
}

glm::vec2 GamepadAxes::lookRate() const {
    const glm::vec2 push = live(right_);
    // Multiplying by the length squares the strength but keeps the direction: a live push of 0.5
    // turns at 0.25 * 180 = 45 degrees per second.
    return push * glm::length(push) * lookDegreesPerSecond;
}

bool GamepadAxes::sticksPushed() const {
    return live(left_) != glm::vec2(0.0f) || live(right_) != glm::vec2(0.0f);
}

} // namespace qf
