/*
 * Keeps the state of axes and buttons by name and turns button changes into edges that last one
 * frame. Changes set pending flags, and beginFrame() moves them into the flags game code reads, so
 * it must run once per frame before that code. Names never set read as 0 or as not pressed.
 */
#include "platform/input/Input.h"

#include "platform/input/InputObserver.h"

namespace qf {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// An axis not seen before counts as 0, so setting it to 0 first is not reported. The observer is
// told before the value is stored.
void Input::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (observer_ && (it == axes_.end() ? value != 0.0f : it->second != value))
        observer_->axisSet(name, value);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

const Input::Button* Input::find(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::button(std::string_view name) const {
    const Button* b = find(name);
    return b && b->held;
}

bool Input::buttonDown(std::string_view name) const {
    const Button* b = find(name);
    return b && b->down;
}

bool Input::buttonUp(std::string_view name) const {
    const Button* b = find(name);
    return b && b->up;
}

void Input::setButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Button& b = it->second;
    // Repeating the current state makes no new edge and no report, so a front end may send a held
    // button again and again.
    if (b.held == held) return;
    if (observer_) observer_->buttonSet(name, held);
    b.held = held;
    (held ? b.pendingDown : b.pendingUp) = true;
}

// A press and a release between two frames are both kept: the next frame sees down and up
// together, with held already false.
void Input::beginFrame() {
    for (auto& [name, b] : buttons_) {
        b.down = b.pendingDown;
        b.up = b.pendingUp;
        b.pendingDown = b.pendingUp = false;
    }
}

} // namespace qf
