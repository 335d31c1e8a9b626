#pragma once
// BotHands: the bot's only way to act on the game, the player's own: the input's axes and buttons
// (the names the player's input controller reads) and taps on the HUD through the event system.
// An axis is given only when its value changes, as a held stick is, so a tape of the run stays
// small. A toggle button (crouch) is a press: down for one frame, up the next.

#include <string_view>

namespace qf {

class Engine;
class SceneObject;

class BotHands {
public:
    explicit BotHands(Engine& engine) : engine_(engine) {}

    /// Before each frame: lets go of a button pressed for the last one.
    void beginFrame();
    void move(float forward, float strafe);
    void turn(float degrees); ///< this frame's "Mouse X"; positive turns right
    void sprint(bool held);
    void toggleCrouch();
    void tap(SceneObject& button);
    void pressDown(SceneObject& button);
    void letGo(SceneObject& button);
    /// Everything let go: the stick centred, no turn, no sprint.
    void still();

private:
    void axis(std::string_view name, float value, float& last);

    Engine& engine_;
    float forward_ = 0.0f, strafe_ = 0.0f, turn_ = 0.0f;
    bool sprint_ = false;
    bool crouchDown_ = false;
};

} // namespace qf
