/*
 * Registers a software joystick with SDL and turns named controls into button and axis states on
 * it. attach() hands out a pad only once the device is attached and open, so set() can rely on
 * joystick_.
 */
#include "app/desktop/VirtualPad.h"

#include <algorithm>

namespace qf {

// A virtual joystick of the game-controller type gets SDL's standard mapping: its buttons and axes
// are numbered as SDL's game-controller buttons and axes.
std::variant<std::unique_ptr<VirtualPad>, std::string> VirtualPad::attach() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return std::string("no gamepads: ") + SDL_GetError();
    std::unique_ptr<VirtualPad> pad(new VirtualPad());
    pad->index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
    // The message is built before the pad's destructor runs, so its SDL calls cannot replace the
    // error text.
    if (pad->index_ < 0) return std::string("cannot attach a virtual gamepad: ") + SDL_GetError();
    pad->joystick_ = SDL_JoystickOpen(pad->index_);
    if (!pad->joystick_) return std::string("cannot open the virtual gamepad: ") + SDL_GetError();
    return pad;
}

VirtualPad::~VirtualPad() {
    // The handle is closed before its device is detached; either step is skipped if attach() did
    // not get that far.
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
}

bool VirtualPad::knows(const std::string& control) {
    return SDL_GameControllerGetButtonFromString(control.c_str()) != SDL_CONTROLLER_BUTTON_INVALID ||
           SDL_GameControllerGetAxisFromString(control.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

void VirtualPad::set(const std::string& control, int value) {
    // Buttons are tried first, then axes; a name that is neither changes nothing.
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(control.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) {
        SDL_JoystickSetVirtualButton(joystick_, button, value != 0 ? SDL_PRESSED : SDL_RELEASED);
        return;
    }
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(control.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID)
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

} // namespace qf
