/*
 * Turns SDL's keyboard, mouse, gamepad and touch events into virtual buttons and axes, UI pointer
 * events and HUD taps. handle() applies presses at once but only gathers held keys, mouse travel,
 * wheel turns and stick positions, which beginFrame() makes into axes once a frame. Events
 * therefore have to be handled before beginFrame() to move the player in that same frame.
 * looking_, worked out each frame from whether a menu is up and touch is in use, decides whether
 * the mouse turns the view or points at the UI.
 */
#include "app/desktop/DesktopInput.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <array>
#include <string_view>

namespace qf {

namespace {

// Several keys may name the same button; key() then treats them as one.
struct KeyButton {
    SDL_Scancode key;
    std::string_view button;
};

// Held keys that are virtual buttons. Movement keys make axes instead (beginFrame).
constexpr std::array<KeyButton, 12> keyButtons{{{SDL_SCANCODE_LSHIFT, "Sprint"},
                                                {SDL_SCANCODE_RSHIFT, "Sprint"},
                                                {SDL_SCANCODE_C, "Crouch"},
                                                {SDL_SCANCODE_Z, "Prone"},
                                                {SDL_SCANCODE_SPACE, "Jump"},
                                                {SDL_SCANCODE_Q, "LeanLeft"},
                                                {SDL_SCANCODE_E, "LeanRight"},
                                                {SDL_SCANCODE_F, "Use"},
                                                {SDL_SCANCODE_V, "Toggle View"},
                                                {SDL_SCANCODE_B, "Melee"},
                                                {SDL_SCANCODE_LCTRL, "Crouch"},
                                                {SDL_SCANCODE_RCTRL, "Crouch"}}};

// Fires once when the key goes down; its release does nothing to the HUD.
struct KeyAction {
    SDL_Scancode key;
    HudActions::Action action;
};

// Keys that press a HUD button (F also stays the use button above). G, the throw, is held.
constexpr std::array<KeyAction, 4> keyActions{{{SDL_SCANCODE_F, HudActions::Action::Pickup},
                                               {SDL_SCANCODE_R, HudActions::Action::Shuffle},
                                               {SDL_SCANCODE_TAB, HudActions::Action::TaskList},
                                               {SDL_SCANCODE_ESCAPE, HudActions::Action::Back}}};

} // namespace

DesktopInput::DesktopInput(Engine& engine, SDL_Window* window, float lookSensitivity)
    : engine_(engine), window_(window), lookSensitivity_(lookSensitivity), hud_(engine), menu_(engine),
      pads_(engine.log()) {
    // Touch gets the sensitivity here, which is why beginFrame() does not multiply its look by it
    // again.
    touch_.lookSensitivity = lookSensitivity;
}

Canvas* DesktopInput::canvas() const {
    return HudActions::canvas(engine_);
}

// Scales window units to drawable pixels, which differ on high-density displays: in an 800x600
// window with a 1600x1200 drawable, (100, 50) becomes (200, 100). Without a canvas only y is
// flipped to count from the bottom, giving (200, 1100). A window of zero size skips the scaling
// and so the division by zero.
glm::vec2 DesktopInput::toCanvas(glm::vec2 windowPixel) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glm::vec2 drawable = windowPixel;
    if (w > 0 && h > 0)
        drawable *= glm::vec2(static_cast<float>(dw) / static_cast<float>(w),
                              static_cast<float>(dh) / static_cast<float>(h));
    if (Canvas* c = canvas()) return c->screenToCanvas(drawable);
    return {drawable.x, static_cast<float>(dh) - drawable.y};
}

// Returns false only for SDL_QUIT; events it has no use for still return true.
bool DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Key releases that happen while another window has the focus may never arrive here,
            // so held input is let go before the game is paused.
            releaseEverything();
            hud_.tap(HudActions::Action::Pause);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Key repeats are dropped, otherwise holding a key would tap its HUD action over and over.
        if (!e.key.repeat) key(e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events; finger() deals with them already, so these
        // copies would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Travel adds up until beginFrame() takes it. SDL's y grows downwards, so it is negated to
        // make moving the mouse up positive.
        if (looking_)
            mouseLook_ += glm::vec2(e.motion.xrel, -e.motion.yrel) * mouseDegreesPerPixel;
        else if (pointerDown_)
            engine_.service<EventSystem>().queuePointerMove(0, toCanvas({e.motion.x, e.motion.y}));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        wheel_ += e.wheel.preciseY;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        pads_.added(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pads_.removed(e.cdevice.which)) {
            // What the pad held lets go.
            pad_ = GamepadAxes{};
            releaseEverything();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(e.caxis);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger);
        break;
    default:
        break;
    }
    return true;
}

void DesktopInput::key(const SDL_KeyboardEvent& e, bool down) {
    const SDL_Scancode code = e.keysym.scancode;
    if (code == SDL_SCANCODE_G) {
        // The cast gives both branches of the conditional the type void and drops what
        // beginThrow() returns.
        down ? (void)hud_.beginThrow() : hud_.endThrow();
        return;
    }
    if (down)
        for (const KeyAction& k : keyActions)
            if (k.key == code) hud_.tap(k.action);
    // held_ is brought up to date before the buttons are worked out, because the loop below reads
    // it. With both shifts down, releasing the left one still finds the right one held, and Sprint
    // stays on.
    if (down)
        held_.insert(code);
    else
        held_.erase(code);
    for (const KeyButton& k : keyButtons) {
        if (k.key != code) continue;
        // A button two keys hold stays held until both are up.
        bool any = false;
        for (const KeyButton& other : keyButtons)
            if (other.button == k.button && held_.contains(other.key)) any = true;
        engine_.input().setButton(k.button, any);
    }
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.button == SDL_BUTTON_MIDDLE) engine_.input().setButton("Melee", down);
    // Aiming starts only while the mouse turns the view, but a release clears it in either mode.
    if (e.button == SDL_BUTTON_RIGHT) engine_.input().setButton("Aim", down && looking_);
    if (e.button != SDL_BUTTON_LEFT) return;
    if (looking_) {
        engine_.input().setButton("Fire", down);
        return;
    }
    const glm::vec2 at = toCanvas({e.x, e.y});
    if (down) {
        pointerDown_ = true;
        engine_.service<EventSystem>().queuePointerDown(0, at);
    } else if (pointerDown_) {
        // A release goes to the UI only if its press did; one whose press fired in play is not
        // passed on.
        pointerDown_ = false;
        engine_.service<EventSystem>().queuePointerUp(0, at);
    }
}

void DesktopInput::padButton(const SDL_ControllerButtonEvent& e, bool down) {
    auto button = DesktopGamepads::buttonOf(e.button);
    if (!button) return;
    if (!down) {
        // Let go of what it held, whichever mode it went down in.
        for (bool menu : {false, true})
            if (auto input = padButtonCommand(*button, menu).input; !input.empty())
                engine_.input().setButton(input, false);
        return;
    }
    // The same button can mean different things in play and in a menu, so the mode is read at the
    // press. One command may carry several effects, and each that is set is carried out.
    const PadCommand command = padButtonCommand(*button, hud_.menuUp());
    if (!command.input.empty()) engine_.input().setButton(command.input, true);
    if (command.hud) hud_.tap(*command.hud);
    if (command.menuMove) menu_.move(*command.menuMove);
    if (command.menuPress) menu_.press();
}

void DesktopInput::padAxis(const SDL_ControllerAxisEvent& e) {
    auto axis = DesktopGamepads::axisOf(e.axis);
    if (!axis) return;
    // Triggers send a stream of values, so the held state before and after the update is compared,
    // and only a change starts or ends the aim or the throw.
    const bool aimed = pad_.aimHeld(), threw = pad_.throwHeld();
    pad_.set(*axis, e.value);
    if (pad_.aimHeld() != aimed) engine_.input().setButton("Aim", pad_.aimHeld());
    if (pad_.throwHeld() != threw) pad_.throwHeld() ? (void)hud_.beginThrow() : hud_.endThrow();
}

void DesktopInput::finger(const SDL_TouchFingerEvent& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL gives finger positions as fractions of the window, so 0.5 across an 800 wide window is
    // 400 before toCanvas().
    const glm::vec2 at = toCanvas({e.x * static_cast<float>(w), e.y * static_cast<float>(h)});
    auto ui = uiFingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // Where a finger lands decides its role until it lifts: on a UI element it becomes a
        // pointer, elsewhere it drives touch_. Sliding onto or off a button later does not change
        // that.
        if (engine_.service<EventSystem>().raycast(at)) {
            // Each UI finger takes a new pointer number, so several can press at once; the mouse
            // uses pointer 0.
            int pointer = nextFingerPointer_++;
            uiFingers_[e.fingerId] = pointer;
            engine_.service<EventSystem>().queuePointerDown(pointer, at);
        } else {
            Canvas* c = canvas();
            // The touch controls need a size to work with even when no canvas is up.
            touch_.fingerDown(e.fingerId, at, c ? c->size() : Canvas::defaultReferenceSize);
        }
    } else if (e.type == SDL_FINGERMOTION) {
        if (ui != uiFingers_.end())
            engine_.service<EventSystem>().queuePointerMove(ui->second, at);
        else
            touch_.fingerMove(e.fingerId, at);
    } else {
        if (ui != uiFingers_.end()) {
            engine_.service<EventSystem>().queuePointerUp(ui->second, at);
            uiFingers_.erase(ui);
        } else {
            touch_.fingerUp(e.fingerId);
        }
    }
}

// Clears the held keys as well as the buttons; with held_ left as it was, beginFrame() would go on
// walking.
void DesktopInput::releaseEverything() {
    held_.clear();
    for (const KeyButton& k : keyButtons) engine_.input().setButton(k.button, false);
    engine_.input().setButton("Fire", false);
    engine_.input().setButton("Aim", false);
    hud_.endThrow();
    touch_.reset();
}

void DesktopInput::updatePointerMode(bool menuUp) {
    // The mouse turns the view in play; whenever a popup or menu is up it points, free, and its
    // presses go to the UI. A touch screen never captures it.
    const bool look = !menuUp && !touch_.used();
    // The clean-up runs only when the mode changes. On leaving play, Fire and Aim are let go,
    // since their releases may now go to the UI, and leftover travel is dropped so the view does
    // not jump.
    if (look != looking_) {
        looking_ = look;
        if (!look) {
            engine_.input().setButton("Fire", false);
            engine_.input().setButton("Aim", false);
            mouseLook_ = glm::vec2(0.0f);
        }
    }
    // The mouse is captured only while the window has the focus, leaving the pointer free for
    // other windows.
    const bool capture = look && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
    if (capture == captured_) return;
    // If SDL refuses to capture, captured_ stays false and the next frame tries again. Letting go
    // counts as done whatever SDL returns.
    if (SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) == 0 || !capture) captured_ = capture;
}

void DesktopInput::beginFrame(double seconds) {
    const bool menuUp = hud_.menuUp();
    // Comes before the look is read below, so that a menu which has just opened discards the mouse
    // travel gathered so far.
    updatePointerMode(menuUp);
    if (!menuUp) menu_.clear();
    auto pressed = [&](SDL_Scancode a, SDL_Scancode b) { return held_.contains(a) || held_.contains(b); };
    // Opposite keys cancel out: D with A gives 0, D alone gives 1.
    glm::vec2 move{static_cast<float>(pressed(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
                       static_cast<float>(pressed(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
                   static_cast<float>(pressed(SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
                       static_cast<float>(pressed(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))};
    // The sources replace one another instead of adding up: a held touch stick overrides the keys,
    // and a pad stick off centre overrides both.
    if (touch_.stickHeld()) move = touch_.move();
    if (pad_.move() != glm::vec2(0.0f)) move = pad_.move();
    // Mouse and touch give distances already covered, so frame time does not enter. The pad gives
    // a rate and is multiplied by the frame's seconds: a rate of 100 over 0.02 s adds 2 before
    // sensitivity.
    glm::vec2 look = mouseLook_ * lookSensitivity_ + touch_.takeLook() +
                     pad_.lookRate() * static_cast<float>(seconds) * lookSensitivity_;
    // Mouse travel and wheel turns are spent once per frame; kept, they would go on turning the
    // view with the mouse at rest.
    mouseLook_ = glm::vec2(0.0f);
    Input& in = engine_.input();
    in.setAxis("Horizontal", move.x);
    in.setAxis("Vertical", move.y);
    in.setAxis("Mouse X", look.x);
    in.setAxis("Mouse Y", look.y);
    in.setAxis("Mouse Scroll Wheel", wheel_);
    wheel_ = 0.0f;
}

} // namespace qf
