#pragma once
// TypeRegistry: the explicit list of component types a scene may name. Each game folder exposes
// one registerXxxComponents(TypeRegistry&); the program calls them all (src/app). Types added in
// code without registration (test components) are registered on first use under their C++ name.

#include "platform/core/ComponentType.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace qf {

class TypeRegistry {
public:
    template <class T>
    const ComponentType& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(
            Described<T> || !requires { &T::describe; },
            "a component deriving from a described one declares its own describe() "
            "(call t.inherit<Base>() in it), or its fields would be silently lost");
        if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->fields = describeOf<T>();
        if (!type->fields.field("enabled")) {
            type->fields.fields.push_back(
                enabledField([](void* self) -> Component* { return static_cast<T*>(self); }));
        }
        type->description = &type->fields;
        type->hooks = hookBitsOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        type->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        type->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        return store(typeid(T), std::move(type));
    }

    /// Declares that registered type `T` derives from registered type `B` (for isA and lookups).
    template <class T, class B>
    void derives() {
        static_assert(std::is_base_of_v<B, T>);
        auto* t = find(typeid(T));
        auto* b = find(typeid(B));
        if (t && b) const_cast<ComponentType*>(t)->base = b;
    }

    template <class T>
    const ComponentType& of() {
        if (const ComponentType* t = find(typeid(T))) return *t;
        return add<T>(demangledName(typeid(T)));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<const ComponentType*> all() const;

private:
    /// Every component's own enabled flag, readable and settable like any field; `component` turns
    /// the description's self pointer back into the component.
    static FieldInfo enabledField(Component* (*component)(void* self));

    const ComponentType& store(std::type_index id, std::unique_ptr<ComponentType> type);
    static std::string demangledName(const std::type_info& info);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
    std::map<std::string, const ComponentType*, std::less<>> byName_;
};

} // namespace qf
