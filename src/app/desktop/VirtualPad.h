#pragma once
// VirtualPad: a gamepad made of software, attached to SDL as a game controller, for scripted
// windowed runs (`--pad-at`). SDL reports it like a pad plugged in, so its presses take the whole
// path of a real one: the game-controller mapping, the controller events, the game's layout.
//
//   auto pad = VirtualPad::attach();
//   pad->set("a", 1); ... pad->set("a", 0);
//   pad->set("lefty", -32768);   // the left stick pushed away

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

namespace qf {

class VirtualPad {
public:
    static std::variant<std::unique_ptr<VirtualPad>, std::string> attach();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Whether SDL names a game-controller button or axis so: "a", "start", "dpdown", "righttrigger".
    static bool knows(const std::string& control);
    /// A button: pressed when `value` is not 0; an axis: the value itself.
    void set(const std::string& control, int value);

private:
    VirtualPad() = default;

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

} // namespace qf
