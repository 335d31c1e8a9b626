/*
 * Passes the bot's movement, presses and taps on to the input and the event system, remembering
 * what it last sent so that repeats are dropped. It counts on the input holding a value until the
 * next one, so callers must zero what they no longer want.
 */
#include "app/autoplay/BotHands.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/ui/EventSystem.h"

namespace qf {

void BotHands::axis(std::string_view name, float value, float& last) {
    // Exact comparison is enough: it only has to catch the same value being sent again.
    if (value == last) return;
    last = value;
    engine_.input().setAxis(name, value);
}

void BotHands::beginFrame() {
    if (!crouchDown_) return;
    crouchDown_ = false;
    engine_.input().setButton(PlayerInputNames::crouch, false);
}

void BotHands::move(float forward, float strafe) {
    axis(PlayerInputNames::vertical, forward, forward_);
    axis(PlayerInputNames::horizontal, strafe, strafe_);
}

void BotHands::turn(float degrees) {
    axis(PlayerInputNames::lookX, degrees, turn_);
}

void BotHands::sprint(bool held) {
    if (held == sprint_) return;
    sprint_ = held;
    engine_.input().setButton(PlayerInputNames::sprint, held);
}

void BotHands::toggleCrouch() {
    // A second call before beginFrame is ignored, so a frame carries at most one crouch press.
    if (crouchDown_) return;
    crouchDown_ = true;
    engine_.input().setButton(PlayerInputNames::crouch, true);
}

void BotHands::tap(SceneObject& button) {
    engine_.service<EventSystem>().click(button);
}

void BotHands::pressDown(SceneObject& button) {
    engine_.service<EventSystem>().press(button);
}

void BotHands::letGo(SceneObject& button) {
    engine_.service<EventSystem>().release(button);
}

void BotHands::still() {
    move(0.0f, 0.0f);
    turn(0.0f);
    sprint(false);
}

} // namespace qf
