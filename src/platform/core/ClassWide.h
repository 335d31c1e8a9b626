#pragma once
// ClassWide<T>: a class-wide (static) field of the game whose value belongs to the current engine.
// Each engine creates its own copy, with the field's initial value, the first time it touches it,
// so tests and runs never share game state.
//
//   static inline ClassWide<Ref<TaskManager>> instance;   // declared in the class
//   TaskManager::instance = this;  Ref<TaskManager> m = TaskManager::instance;

#include <cstddef>
#include <memory>
#include <utility>

namespace qf {

/// Per-engine storage for class-wide fields, indexed by a process-wide field number.
class ClassWideStore {
public:
    struct Slot {
        std::shared_ptr<void> value;
    };
    Slot& slot(std::size_t index);
    static std::size_t newIndex();

private:
    std::unique_ptr<Slot[]> slots_;
    std::size_t count_ = 0;
};

ClassWideStore& currentClassWideStore();

template <class T>
class ClassWide {
public:
    ClassWide() : index_(ClassWideStore::newIndex()) {}
    explicit ClassWide(T initial) : index_(ClassWideStore::newIndex()), initial_(std::move(initial)) {}

    T& get() const {
        auto& slot = currentClassWideStore().slot(index_);
        if (!slot.value) slot.value = std::make_shared<T>(initial_);
        return *static_cast<T*>(slot.value.get());
    }
    operator T&() const { return get(); }
    T* operator->() const { return &get(); }
    template <class U>
    ClassWide& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }

private:
    std::size_t index_;
    T initial_{};
};

} // namespace qf
