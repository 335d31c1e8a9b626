#pragma once
// Ref<T>: the weak reference every scene object, node and component is held by. It reads as none
// once its target is destroyed, its scene unloaded, or the engine that made it is gone, so a stale
// reference is never dangling. Resolve it each time it is used; do not keep the raw pointer.
//
//   Ref<TaskManager> manager = &someManager;
//   if (auto* m = manager.get()) m->GameComplete();

#include "platform/core/Handle.h"

#include <cstddef>
#include <type_traits>

namespace qf {

class Object;
class Node;
class SceneObject;

/// Looks a handle up in the current engine's object table.
Object* resolveHandle(Handle handle);

template <class T>
struct RefTraits {
    static Object* toObject(T* target) { return target; }
    static T* fromObject(Object* object) { return static_cast<T*>(object); }
};

template <>
struct RefTraits<SceneObject> {
    static Object* toObject(SceneObject* object);
    static SceneObject* fromObject(Object* object);
};

/// A node is named through the scene object that owns it.
template <>
struct RefTraits<Node> {
    static Object* toObject(Node* node);
    static Node* fromObject(Object* object);
};

template <class T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? handleOf(target) : Handle{}) {}
    Ref(T& target) : handle_(handleOf(&target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!handle_.valid()) return nullptr;
        Object* object = resolveHandle(handle_);
        return object ? RefTraits<T>::fromObject(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static Handle handleOf(T* target);
    Handle handle_;
};

} // namespace qf

#include "platform/core/Object.h"

namespace qf {

template <class T>
Handle Ref<T>::handleOf(T* target) {
    return RefTraits<T>::toObject(target)->handle();
}

} // namespace qf
