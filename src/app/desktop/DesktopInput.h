#pragma once
// DesktopInput: turns SDL's events into the game's input. Keys and mouse buttons hold the virtual
// buttons and axes docs/player.md names; mouse motion in relative mode (while the game runs) and
// look fingers turn the view; the wheel zooms. While the game is stopped behind a popup the mouse
// is a pointer: presses go to the UI through the event system's queue, at canvas positions, as do
// fingers that land on a UI element. Other fingers drive the touch controls. Esc presses the
// HUD's pause button (or, while paused, its resume button) through the same queue, so it does
// what a click there would do and nothing while a popup covers it.
//
//   input.handle(event);          // every SDL event of the frame
//   input.beginFrame(engine);     // before runFrame: this frame's axes go to engine.input()

#include "app/frontend/TouchControls.h"

#include <SDL.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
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
    /// This frame's axes, from the keys held, the stick and the look since the last frame.
    void beginFrame();
    /// Whether the mouse turns the view (relative mode) rather than pointing.
    bool mouseLooks() const { return relative_; }
    const TouchControls& touch() const { return touch_; }

private:
    void key(const SDL_KeyboardEvent& e, bool down);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void finger(const SDL_TouchFingerEvent& e);
    void pressPauseButton();
    void releaseEverything();
    void updateRelativeMode();
    /// A window pixel (from the top-left) in canvas space.
    glm::vec2 toCanvas(glm::vec2 windowPixel) const;
    Canvas* canvas() const;

    Engine& engine_;
    SDL_Window* window_;
    float lookSensitivity_;
    TouchControls touch_;
    std::set<SDL_Scancode> held_;
    glm::vec2 mouseLook_{0.0f};
    float wheel_ = 0.0f;
    bool relative_ = false;
    bool pointerDown_ = false;              ///< the mouse is pressing the UI
    std::map<SDL_FingerID, int> uiFingers_; ///< fingers pressing the UI, by pointer id
    int nextFingerPointer_ = 1;
};

} // namespace qf
