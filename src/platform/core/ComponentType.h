#pragma once
// ComponentType: what the engine knows of one registered component type: its scene name, its
// description (fields and handlers), how to make one, and which frame hooks it overrides.

#include "platform/core/Component.h"
#include "platform/core/TypeDescription.h"

#include <memory>
#include <string>
#include <string_view>

namespace qf {

class Component;

class ComponentType {
public:
    std::string name;
    const TypeDescription* description = nullptr; ///< points at `fields` below once registered
    TypeDescription fields; ///< the type's own description plus the `enabled` flag every component has
    const ComponentType* base = nullptr; ///< the registered type it derives from, if any
    unsigned hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component*) = nullptr;
    void* (*self)(Component*) = nullptr; ///< the pointer the description's accessors expect

    /// This type or one it derives from is called `typeName`.
    bool isA(std::string_view typeName) const;
    const FieldInfo* field(std::string_view fieldName) const { return description->field(fieldName); }
};

template <class T>
unsigned hookBitsOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) bits |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) bits |= HookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook>) bits |= HookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), TriggerHook>) bits |= HookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>) bits |= HookTriggerExit;
    using ContactHook = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::onCollisionBegin), ContactHook>) bits |= HookCollisionBegin;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnd), ContactHook>) bits |= HookCollisionEnd;
    return bits;
}

} // namespace qf
