#pragma once
// DesktopInput: turns SDL's events into the game's input. Keys and mouse buttons hold the virtual
// buttons and axes docs/player.md names; in play the mouse is captured (relative mode) and its
// motion and look fingers turn the view; the wheel zooms. Whenever a popup or menu is up the
// mouse is a free pointer: presses go to the UI through the event system's queue, at canvas
// positions, as do fingers that land on a UI element. Other fingers drive the touch controls.
// The HUD keys (F pick up, G held to throw, R shuffle, Tab task list, Esc pause) press the HUD's
// buttons through the same queue (HudActions), so they do what a click there would do and
// nothing while the button is hidden or a popup covers it. Losing the focus pauses. A gamepad works
// through SDL's game-controller mapping (GamepadMapping has the layout); in menus its d-pad moves
// between the buttons (MenuFocus).
//
//   input.handle(event);          // every SDL event of the frame
//   input.beginFrame(seconds);    // before runFrame: this frame's axes go to engine.input()

#include "app/desktop/DesktopGamepads.h"
#include "app/frontend/GamepadMapping.h"
#include "app/frontend/HudActions.h"
#include "app/frontend/MenuFocus.h"
#include "app/frontend/TouchControls.h"

#include <SDL.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace qf {

class Canvas;
class Engine;

class DesktopInput {
public:
    static constexpr float mouseDegreesPerPixel = 0.12f; ///< before the look sensitivity

    DesktopInput(Engine& engine, SDL_Window* window, float lookSensitivity);

    /// Returns false for the event that closes the window.
    bool handle(const SDL_Event& event);
    /// This frame's axes, from the keys held, the sticks and the look since the last frame;
    /// `seconds` is the frame's length (a gamepad's stick turns at a rate).
    void beginFrame(double seconds);
    /// Whether the mouse turns the view rather than pointing.
    bool mouseLooks() const { return looking_; }
    const TouchControls& touch() const { return touch_; }
    /// The menu button the gamepad has chosen, to draw the choice; none without one.
    std::optional<CanvasRect> menuChoice() { return menu_.chosenRect(); }

private:
    void key(const SDL_KeyboardEvent& e, bool down);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void finger(const SDL_TouchFingerEvent& e);
    void padButton(const SDL_ControllerButtonEvent& e, bool down);
    void padAxis(const SDL_ControllerAxisEvent& e);
    void releaseEverything();
    void updatePointerMode(bool menuUp);
    /// A window pixel (from the top-left) in canvas space.
    glm::vec2 toCanvas(glm::vec2 windowPixel) const;
    Canvas* canvas() const;

    Engine& engine_;
    SDL_Window* window_;
    float lookSensitivity_;
    TouchControls touch_;
    HudActions hud_;
    MenuFocus menu_;
    GamepadAxes pad_;
    DesktopGamepads pads_;
    std::set<SDL_Scancode> held_;
    glm::vec2 mouseLook_{0.0f};
    float wheel_ = 0.0f;
    bool looking_ = false;                  ///< mouse motion turns the view (no popup or menu is up)
    bool captured_ = false;                 ///< SDL's relative mode is on
    bool pointerDown_ = false;              ///< the mouse is pressing the UI
    std::map<SDL_FingerID, int> uiFingers_; ///< fingers pressing the UI, by pointer id
    int nextFingerPointer_ = 1;
};

} // namespace qf
