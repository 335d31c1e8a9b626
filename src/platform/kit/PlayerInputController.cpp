/*
 * Samples the engine's virtual axes and buttons into plain fields, at most once per frame. poll()
 * stamps the frame it ran in, so whichever reader asks first does the sampling and later ones see
 * the same values. Enabling forgets the stamp, while disabling zeroes the fields and stamps the
 * current frame.
 */
#include "platform/kit/PlayerInputController.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace qf {

namespace {

float unitAxis(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

void PlayerInputController::describe(TypeInfo<PlayerInputController>& t) {
    t.field("moveX", &PlayerInputController::moveX).field("moveY", &PlayerInputController::moveY);
    t.field("lookX", &PlayerInputController::lookX).field("lookY", &PlayerInputController::lookY);
    t.field("leanInput", &PlayerInputController::leanInput);
    t.field("zoomInput", &PlayerInputController::zoomInput);
    t.field("sprintHold", &PlayerInputController::sprintHold);
    t.field("crouchPress", &PlayerInputController::crouchPress);
    t.field("pronePress", &PlayerInputController::pronePress);
    t.field("jumpPress", &PlayerInputController::jumpPress)
        .field("jumpHold", &PlayerInputController::jumpHold);
    t.field("usePress", &PlayerInputController::usePress);
    t.field("fireHold", &PlayerInputController::fireHold)
        .field("firePress", &PlayerInputController::firePress);
    t.field("grenadeHold", &PlayerInputController::grenadeHold);
    t.field("meleePress", &PlayerInputController::meleePress);
    t.field("toggleViewPress", &PlayerInputController::toggleViewPress);
    t.field("toggleViewHold", &PlayerInputController::toggleViewHold);
    t.field("aimHold", &PlayerInputController::aimHold);
    t.handler("SetEnabled", &PlayerInputController::setEnabled);
}

void PlayerInputController::poll() {
    const std::uint64_t frame = engine().clock().frameCount();
    // The stamp starts at UINT64_MAX, a count no running game reaches, so the first poll gets past
    // this test.
    if (polledFrame_ == frame) return;
    polledFrame_ = frame;
    // The frame is stamped already, so a poll that only clears counts as this frame's poll too.
    if (!acceptsInput()) return clear();
    using N = PlayerInputNames;
    const Input& in = engine().input();
    moveX = unitAxis(in.axis(N::horizontal));
    moveY = unitAxis(in.axis(N::vertical));
    // The look axes are not clamped like the move axes: they carry degrees for this frame, not a
    // stick position.
    lookX = in.axis(N::lookX);
    lookY = in.axis(N::lookY);
    zoomInput = in.axis(N::zoom);
    // Both lean buttons held cancel to 0. An axis at 0.5 with the right button gives 1.5, which
    // the clamp below brings to 1.
    const float leanButtons =
        (in.button(N::leanRight) ? 1.0f : 0.0f) - (in.button(N::leanLeft) ? 1.0f : 0.0f);
    leanInput = unitAxis(in.axis(N::lean) + leanButtons);
    sprintHold = in.button(N::sprint);
    // Press fields come from buttonDown and hold fields from button; jump, fire and toggle view
    // fill one of each from the same name.
    crouchPress = in.buttonDown(N::crouch);
    pronePress = in.buttonDown(N::prone);
    jumpPress = in.buttonDown(N::jump);
    jumpHold = in.button(N::jump);
    usePress = in.buttonDown(N::use);
    fireHold = in.button(N::fire);
    firePress = in.buttonDown(N::fire);
    grenadeHold = in.button(N::grenade);
    meleePress = in.buttonDown(N::melee);
    toggleViewPress = in.buttonDown(N::toggleView);
    toggleViewHold = in.button(N::toggleView);
    aimHold = in.button(N::aim);
}

void PlayerInputController::onEnable() {
    // Drops the stamp onDisable may have left, so a poll later in this same frame samples again.
    polledFrame_ = UINT64_MAX;
}

void PlayerInputController::onDisable() {
    clear();
    // Readers polling later this frame keep the cleared values.
    polledFrame_ = engine().clock().frameCount();
}

void PlayerInputController::clear() {
    moveX = moveY = lookX = lookY = leanInput = zoomInput = 0.0f;
    sprintHold = crouchPress = pronePress = jumpPress = jumpHold = usePress = false;
    fireHold = firePress = grenadeHold = meleePress = toggleViewPress = toggleViewHold = false;
    aimHold = false;
}

} // namespace qf
