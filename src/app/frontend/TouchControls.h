#pragma once
// TouchControls: the on-screen controls of a touch screen, as behaviour (the renderer only draws
// them). A finger that goes down on the left part of the screen, away from any UI button, holds a
// move stick centred where it landed: its offset, up to the stick's radius, is the "Horizontal"
// and "Vertical" input. A finger anywhere else is a look finger: its travel turns the view
// ("Mouse X", "Mouse Y" in degrees, right and up positive). Positions are canvas pixels, y up.
//
//   touch.fingerDown(id, p, canvasSize);   // fingers the UI did not take
//   touch.fingerMove(id, p);
//   glm::vec2 move = touch.move();          // -1..1 each way
//   glm::vec2 look = touch.takeLook();      // degrees since the last call

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>

namespace qf {

class TouchControls {
public:
    enum class Role { Stick, Look };

    float stickZone = 0.4f;            ///< the stick's part of the canvas width, from the left
    float stickRadius = 90.0f;         ///< canvas pixels for a full push
    float lookDegreesPerPixel = 0.25f; ///< before the look sensitivity
    float lookSensitivity = 1.0f;
    glm::vec2 stickRest{170.0f, 170.0f}; ///< where the stick is drawn while no finger holds it

    Role fingerDown(std::int64_t finger, glm::vec2 position, glm::vec2 canvasSize);
    void fingerMove(std::int64_t finger, glm::vec2 position);
    void fingerUp(std::int64_t finger);
    /// Lifts every finger (the window lost focus).
    void reset();

    /// The stick's input, each axis -1..1, inside the unit circle.
    glm::vec2 move() const;
    /// Degrees turned by look fingers since the last call.
    glm::vec2 takeLook();

    /// A finger has touched the screen this run: the controls are worth drawing.
    bool used() const { return used_; }
    bool stickHeld() const { return stickFinger_.has_value(); }
    glm::vec2 stickCentre() const { return stickHeld() ? stickOrigin_ : stickRest; }
    glm::vec2 stickKnob() const { return stickCentre() + move() * stickRadius; }

private:
    std::optional<std::int64_t> stickFinger_;
    glm::vec2 stickOrigin_{0.0f};
    glm::vec2 stickAt_{0.0f};
    std::map<std::int64_t, glm::vec2> lookFingers_; ///< last position of each
    glm::vec2 look_{0.0f};
    bool used_ = false;
};

} // namespace qf
