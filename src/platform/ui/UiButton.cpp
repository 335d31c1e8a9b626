/*
 * Runs a button's clicks and tells the renderer its tint. Pointer events only move the pressed
 * flag; the click itself goes through runClick, which runs the scene's bindings and then the
 * listeners added in code. Bindings are resolved by handler name and JSON argument against the
 * target's type description, both when validate reports problems and again at click time, because
 * a target can vanish in between. A binding that fails is logged and does not stop the ones after
 * it.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneRefCodec.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"

#include <optional>
#include <span>

namespace qf {

void UiButton::describe(TypeInfo<UiButton>& t) {
    t.field("interactable", &UiButton::interactable);
    t.field("onClick", &UiButton::onClick);
    t.field("normalColour", &UiButton::normalColour);
    t.field("pressedColour", &UiButton::pressedColour);
    t.field("disabledColour", &UiButton::disabledColour);
    t.field("pressed", &UiButton::pressed);
}

void UiButton::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

bool UiButton::isClickable() const {
    return object().activeInHierarchy() && enabled() && interactable &&
           CanvasGroup::allowsInteraction(object());
}

// Disabled wins over pressed: a button made non-interactable while held shows disabledColour at
// once, though pressed is still true.
Colour UiButton::tint() const {
    if (!isClickable()) return disabledColour;
    return pressed ? pressedColour : normalColour;
}

// A press on a button that is not clickable leaves pressed false, and enabling the button during
// that press does not set it.
void UiButton::onPointerDown(const PointerEvent&) {
    pressed = isClickable();
}

void UiButton::onPointerUp(const PointerEvent&) {
    pressed = false;
}

namespace {
// The span points into the binding itself, so the binding must outlive it. A null argument gives
// an empty span, meaning a call with no argument.
std::span<const Json> argumentsOf(const ButtonBinding& binding) {
    if (binding.argument.is_null()) return {};
    return {&binding.argument, 1};
}

// Joins the signatures of all overloads with that name, separated by commas, for the message that
// shows what the target would accept.
std::string signaturesNamed(const TypeDescription& description, const std::string& name) {
    std::string out;
    for (const auto& h : description.handlers)
        if (h.name == name) out += (out.empty() ? "" : ", ") + h.signature();
    return out;
}

// Returns the first problem found, or nothing when the binding can run. The checks build on each
// other: the type is only read once a target exists.
std::optional<std::string> bindingProblem(const ButtonBinding& binding) {
    const Component* target = binding.target.get();
    if (!target) return "names no target";
    if (binding.handler.empty()) return "names no handler";
    const ComponentType& type = target->type();
    auto args = argumentsOf(binding);
    const HandlerInfo* handler = type.description->handler(binding.handler, args);
    if (!handler) return type.name + " has no handler \"" + binding.handler + "\"";
    // A handler found by name may still not take this argument, so the fit is tested separately
    // and gets its own message.
    if (handlerTakes(*handler, args)) return std::nullopt;
    std::string given = args.empty() ? "no argument" : jsonKindName(args[0]);
    return type.name + " has no handler \"" + binding.handler + "\" taking " + given + " (it has " +
           signaturesNamed(*type.description, binding.handler) + ")";
}

std::string bindingLabel(const std::string& buttonPath, std::size_t index) {
    return "button \"" + buttonPath + "\" onClick[" + std::to_string(index) + "]";
}

// Each failure is logged with the label and ends only this binding, so runClick carries on with
// the next.
void runBinding(Engine& engine, const ButtonBinding& binding, const std::string& label) {
    Log& log = engine.log();
    Component* target = binding.target.get();
    if (!target) {
        log.error("ui: " + label + ": its target is gone");
        return;
    }
    const ComponentType& type = target->type();
    auto args = argumentsOf(binding);
    const HandlerInfo* handler = type.description->handler(binding.handler, args);
    if (!handler) {
        log.error("ui: " + label + ": " + type.name + " has no handler \"" + binding.handler + "\"");
        return;
    }
    // An argument naming an object is a path in the running scene.
    SceneRefCodec refs(liveSceneRoots(engine));
    // The target may be destroyed by its own handler, so from here on only its type and handler
    // descriptions are used. Only calls that succeed are recorded.
    if (auto error = handler->call(type.self(target), args, refs))
        log.error("ui: " + label + " " + type.name + "." + binding.handler + ": " + error->reason);
    else
        engine.handlerCalls().record(type.name, handler->name);
}
} // namespace

void UiButton::validate(std::vector<std::string>& problems) const {
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        if (auto problem = bindingProblem(onClick[i]))
            problems.push_back("onClick[" + std::to_string(i) + "]: " + *problem);
    }
}

void UiButton::runClick() {
    // Handlers may edit the list, add listeners or tear the button down: work on copies, and stop
    // once the button itself is gone.
    const std::vector<ButtonBinding> bindings = onClick;
    // A listener added during this click first runs on the next one, and one removed during it
    // still runs now.
    const std::vector<std::function<void()>> listeners = listeners_;
    // The path is read before any handler runs, since the labels need it after the object may have
    // changed.
    const std::string path = scenePathOf(object());
    Engine& engine = this->engine();
    Ref<UiButton> self = this;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        runBinding(engine, bindings[i], bindingLabel(path, i));
        if (!self) return;
    }
    for (const auto& listener : listeners) {
        listener();
        if (!self) return;
    }
}

} // namespace qf
