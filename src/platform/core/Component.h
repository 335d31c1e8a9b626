#pragma once
// Component: the base of all behaviour attached to a scene object. Override the hooks you need;
// the engine calls them in the documented order (docs/lifecycle.md). A component has its own
// enabled flag; it is "live" while enabled and its object is active in the hierarchy.
//
// Components start stepped routines and delayed calls; both belong to the component and die with
// it (routines also with its object's deactivation).

#include "platform/core/MemberKey.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qf {

class Collider;
class ComponentType;
class Node;
class SceneObject;
struct Contact;
struct PointerEvent;

/// Which hooks a component type overrides, so the engine only walks or calls those that do.
enum HookBits : unsigned {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookTriggerEnter = 1u << 2,
    HookTriggerStay = 1u << 3,
    HookTriggerExit = 1u << 4,
    HookCollisionBegin = 1u << 5,
    HookCollisionEnd = 1u << 6
};

class Component : public Object {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Node& node() const;
    const ComponentType& type() const { return *type_; }
    /// The HookBits of its type.
    unsigned hooks() const { return hooks_; }

    bool enabled() const { return enabled_; }
    /// Runs onEnable or onDisable at once when the live state changes.
    void setEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isLive() const { return live_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionBegin(const Contact&) {}
    virtual void onCollisionEnd(const Contact&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    /// After a scene's fields are set: add a line for each problem (a binding to a missing
    /// handler, say); the loader rejects the scene and names this component.
    virtual void validate(std::vector<std::string>& problems) const { (void)problems; }
    /// Its fields were written past its setters (a scene's or a copy's fields, a scenario's `set`),
    /// or its object's layer changed: a component that tells a service about its fields does so
    /// here, as its setters do.
    virtual void onFieldsChanged() {}

    // Stepped routines (see platform/time/Routine.h). Starting one on an inactive object only
    // logs a warning and returns a handle that reads as ended.
    RoutineHandle startRoutine(std::string_view name, Routine routine);
    void stopRoutines(std::string_view name);
    void stopAllRoutines();

    /// Calls the registered handler `handlerName` (no arguments) after `delay` seconds of game
    /// time, whether or not the object is active; only destruction cancels it.
    void invoke(std::string_view handlerName, double delay);
    /// The same for a method checked at compile time, `invoke(&TaskManager::GameComplete, 1.0)`;
    /// the method must be registered as a handler of this component's type.
    template <class T>
    void invoke(void (T::*method)(), double delay) {
        static_assert(std::is_base_of_v<Component, T>, "a delayed call runs a method of a component");
        invokeMethod(memberKey(method), delay);
    }

protected:
    Component();

private:
    void invokeMethod(const MemberKey& methodKey, double delay);

    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    unsigned hooks_ = 0;
    std::size_t updateSlot_ = SIZE_MAX; ///< index in the engine's update list, if any
    std::size_t lateUpdateSlot_ = SIZE_MAX;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;        ///< onDestroy has run
    bool destroyRequested_ = false; ///< destroy(component) was asked; it goes at the end of the frame
};

} // namespace qf
