#pragma once
// Input: named virtual axes and buttons. The front end (keyboard, mouse, touch controls) or a
// scenario feeds them; game code reads them. A button reports held, pressed this frame and released
// this frame; an edge is visible for exactly one frame, the first input phase after it happened.
//
//   input.setButton("Jump", true);          // front end, between frames
//   if (input.buttonDown("Jump")) jump();   // game code, next frame only

#include <map>
#include <string>
#include <string_view>

namespace qf {

class InputObserver;

class Input {
public:
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);

    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    void setButton(std::string_view name, bool held);

    /// The engine's input phase: edges recorded since the last frame become this frame's edges.
    void beginFrame();

    /// Hears each change of an axis's value and of a button's state; none by default.
    void setObserver(InputObserver* observer) { observer_ = observer; }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool pendingDown = false;
        bool pendingUp = false;
    };
    const Button* find(std::string_view name) const;

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
    InputObserver* observer_ = nullptr;
};

} // namespace qf
