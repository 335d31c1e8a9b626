/*
 * Opens and closes SDL game controllers as they come and go, and translates SDL's button and axis
 * numbers into the game's own. Open pads are kept in open_ by instance id, which added() looks up
 * from the device index and removed() receives directly. The two translations are static and hold
 * no state, so they work for events from whichever pad sent them.
 */
#include "app/desktop/DesktopGamepads.h"

#include "platform/services/Log.h"

#include <string>

namespace qf {

// A failure here is logged and not fatal: the game goes on with its other inputs.
DesktopGamepads::DesktopGamepads(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log_.warning(std::string("input: no gamepads: ") + SDL_GetError());
}

DesktopGamepads::~DesktopGamepads() {
    // Closes the pads still connected at the end; those unplugged earlier have already left the
    // map.
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

void DesktopGamepads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log_.warning("input: gamepad " + std::to_string(deviceIndex) +
                     " cannot be opened: " + SDL_GetError());
        return;
    }
    // The device index only serves to open the pad and can shift as others come and go. The
    // instance id stays the same while the pad is connected, and the removal event carries it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.contains(id)) {
        SDL_GameControllerClose(controller); // reported twice: SDL counts the opens
        return;
    }
    open_[id] = controller;
    // SDL may have no name for a pad and returns null, which must not reach std::string.
    const char* name = SDL_GameControllerName(controller);
    log_.debug(std::string("input: gamepad \"") + (name ? name : "unnamed") + "\" connected");
}

// The result tells the caller whether a pad in use went away, and so whether held input needs
// letting go.
bool DesktopGamepads::removed(SDL_JoystickID id) {
    auto it = open_.find(id);
    if (it == open_.end()) return false;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    return true;
}

// Face buttons go by position, not letter: SDL's A is the bottom one, hence South. Buttons without
// a case, such as the guide button, give none and the caller ignores them.
std::optional<PadButton> DesktopGamepads::buttonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Sticks and triggers alike arrive as axes, so a trigger's press has to be worked out from its
// value by the caller.
std::optional<PadAxis> DesktopGamepads::axisOf(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

} // namespace qf
