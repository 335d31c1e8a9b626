#pragma once
// GamepadMapping: what a gamepad's buttons, sticks and triggers do, as plain functions of the
// controller's events (the front end turns SDL's game-controller events into these). Buttons are
// named by their place, as a game-controller mapping names them: South is the bottom face button.
//
// In play:  left stick walks, right stick looks; South jumps, East crouches, West picks up (and
//           uses), North shuffles; the right trigger held charges a throw and its release throws;
//           the left trigger aims; the right shoulder fires, the left one switches the view; the
//           left stick's click sprints, the right one's melees; d-pad left and right lean, down
//           lies prone; Start pauses, Back opens the task list.
// In menus: the d-pad moves between the buttons, South presses the one chosen, East and Start go
//           back (resume, close the list), Back closes the task list.
//
//   PadCommand c = padButtonCommand(PadButton::West, /*menuUp=*/false);  // "Use" and Pickup
//   GamepadAxes axes; axes.set(PadAxis::LeftY, -32768);                    // axes.move() == {0, 1}

#include "app/frontend/HudActions.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace qf {

enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class MenuMove { Up, Down, Left, Right };

struct PadCommand {
    std::string_view input;                ///< a virtual button held while the pad button is; empty: none
    std::optional<HudActions::Action> hud; ///< a HUD button pressed as the pad button goes down
    std::optional<MenuMove> menuMove;      ///< moves the menu's choice
    bool menuPress = false;                ///< presses the chosen menu button

    bool operator==(const PadCommand&) const = default;
};

/// What a pad button does, in play or while a popup or menu is up.
PadCommand padButtonCommand(PadButton button, bool menuUp);

/// The sticks and triggers as the game reads them. Values are SDL's: sticks -32768..32767 (y down
/// positive), triggers 0..32767.
class GamepadAxes {
public:
    static constexpr float stickDeadZone = 0.24f;         ///< of a full push; less is rest
    static constexpr float lookDegreesPerSecond = 180.0f; ///< at a full push, before the sensitivity
    static constexpr float triggerDown = 0.5f;            ///< a trigger past this is held
    static constexpr float triggerUp = 0.3f;              ///< and below this let go again

    void set(PadAxis axis, std::int16_t value);
    /// The walk: x right, y forward, each -1..1, inside the unit circle.
    glm::vec2 move() const;
    /// Degrees per second to turn: x right, y up. The response is the push squared, for fine aim.
    glm::vec2 lookRate() const;
    bool aimHeld() const { return aim_; }
    bool throwHeld() const { return throw_; }
    /// Any stick is pushed past its dead zone.
    bool sticksPushed() const;

private:
    glm::vec2 left_{0.0f}, right_{0.0f};
    bool aim_ = false, throw_ = false;
};

} // namespace qf
