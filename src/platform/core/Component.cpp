/*
 * Ties a component to its engine: state changes, routines and delayed calls are passed on to the
 * engine or its scheduler, with the component as their owner. Both ways of invoking look up a
 * HandlerInfo first and queue the same callHandler, so a wrong name or method is logged at the
 * call, not when the delay ends. object_ and type_ are null after construction and must be set
 * before the methods that read them run.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

namespace qf {

Component::Component() : Object(Engine::current()) {}

Component::~Component() {
    // Stops its routines and empties its update slots, so that the engine's lists keep no pointer
    // to a deleted component.
    engine().forget(*this);
}

Node& Component::node() const {
    return object_->node();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(std::string_view name, Routine routine) {
    if (!object_->activeInHierarchy() || destroyed_) {
        engine().log().warning("routine \"" + std::string(name) + "\" not started: \"" + object_->name +
                               "\" is inactive");
        return {};
    }
    return engine().scheduler().start(*this, name, std::move(routine));
}

void Component::stopRoutines(std::string_view name) {
    engine().scheduler().stopNamed(*this, name);
}

void Component::stopAllRoutines() {
    engine().scheduler().stopAll(*this);
}

namespace {
// payload points into the type's handler list, which must therefore outlive the delay; only a call
// that succeeded is recorded.
void callHandler(Component& component, const void* payload) {
    const auto* handler = static_cast<const HandlerInfo*>(payload);
    NoRefCodec refs;
    if (auto error = handler->call(component.type().self(&component), {}, refs)) {
        component.engine().log().error("invoke: " + handler->name + ": " + error->reason);
        return;
    }
    component.engine().handlerCalls().record(component.type().name, handler->name);
}
} // namespace

void Component::invokeMethod(const MemberKey& methodKey, double delay) {
    for (const HandlerInfo& handler : type_->description->handlers) {
        if (handler.methodKey == methodKey && handler.argKinds.empty()) {
            engine().scheduler().callLater(handle(), delay, &callHandler, &handler);
            return;
        }
    }
    engine().log().error("invoke: a method of " + type_->name + " that is not registered as a handler");
}

void Component::invoke(std::string_view handlerName, double delay) {
    const HandlerInfo* handler = type_->description->handlerWithArity(handlerName, 0);
    if (!handler) {
        engine().log().error("invoke: " + type_->name + " has no handler \"" + std::string(handlerName) +
                             "\" without arguments");
        return;
    }
    engine().scheduler().callLater(handle(), delay, &callHandler, handler);
}

} // namespace qf
