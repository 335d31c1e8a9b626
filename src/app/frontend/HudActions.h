#pragma once
// HudActions: what the keyboard's and the gamepad's HUD keys do (pick up, throw, shuffle, the task
// list, pause). Each presses the HUD's own button where it is drawn, through the event system's
// queue, so a key takes exactly the path a click or a finger takes: the button's handler runs (for
// the throw, its press starts the charge and its release throws), a popup over the button takes
// the press instead, and a hidden or non-interactable button does nothing.
//
//   hud.tap(HudActions::Action::Pickup);   // F: down and up on the pickup button
//   hud.beginThrow(); ... hud.endThrow();  // G held, then let go
//   if (hud.menuUp()) ...;                 // the pointer points rather than looks

#include <glm/vec2.hpp>

#include <optional>

namespace qf {

class Canvas;
class Engine;
class SceneObject;

class HudActions {
public:
    enum class Action {
        Pickup,   ///< the pickup button
        Shuffle,  ///< the shuffle button
        TaskList, ///< the task list's close button while it is open, else the button that opens it
        Back,     ///< resume while paused, else close the task list, else pause
        Pause,    ///< only the pause button: never resumes (the window lost focus)
    };

    explicit HudActions(Engine& engine) : engine_(engine) {}

    /// Presses and releases the action's button; false when none is shown.
    bool tap(Action action);
    /// Presses the drop button and keeps it pressed (the charge runs) until endThrow.
    bool beginThrow();
    /// Lets the drop button go (the throw), wherever the press went.
    void endThrow();
    bool throwHeld() const { return throwAt_.has_value(); }

    /// A popup or menu is up: the game's time is stopped, or something of the UI takes presses at
    /// the middle of the screen (a popup's full-screen backdrop). The mouse then points.
    bool menuUp();

    /// The first live canvas, or none.
    static Canvas* canvas(Engine& engine);
    /// The object a tap at `at` presses: the topmost UI under it, or its nearest button above.
    static SceneObject* pressedAt(Engine& engine, glm::vec2 at);
    /// Presses and releases at a canvas position through the event system's queue.
    static void queueTap(Engine& engine, int pointer, glm::vec2 at);

private:
    /// The topmost shown button bound to `handler`, or none.
    SceneObject* boundButton(const char* handler);
    SceneObject* target(Action action);

    Engine& engine_;
    std::optional<glm::vec2> throwAt_; ///< where the held throw pressed
};

} // namespace qf
