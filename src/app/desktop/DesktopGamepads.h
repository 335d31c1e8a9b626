#pragma once
// DesktopGamepads: the gamepads SDL's game-controller mapping knows, opened as they arrive and
// closed as they go, and SDL's names of their buttons and axes in the game's terms (GamepadMapping
// says what each does). Pads already plugged in at start arrive as "added" events too.

#include "app/frontend/GamepadMapping.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace qf {

class Log;

class DesktopGamepads {
public:
    explicit DesktopGamepads(Log& log);
    ~DesktopGamepads();
    DesktopGamepads(const DesktopGamepads&) = delete;
    DesktopGamepads& operator=(const DesktopGamepads&) = delete;

    /// SDL_CONTROLLERDEVICEADDED: opens the pad at that device index.
    void added(int deviceIndex);
    /// SDL_CONTROLLERDEVICEREMOVED: closes it; false when it was not one of ours.
    bool removed(SDL_JoystickID id);

    static std::optional<PadButton> buttonOf(Uint8 sdlButton);
    static std::optional<PadAxis> axisOf(Uint8 sdlAxis);

private:
    Log& log_;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

} // namespace qf
