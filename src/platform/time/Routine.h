#pragma once
// Routine: a stepped routine written as a C++20 coroutine. A component starts it by name; its first
// step runs inside the start call, and each co_await says how long to wait:
//
//   Routine Door::Open() {
//       co_await waitSeconds(0.3);        // game time: stalls while the time scale is 0
//       co_await waitRealSeconds(1.0);    // real time
//       co_await nextFrame();
//       co_await waitFor(startRoutine("Swing", Swing()));
//   }
//   startRoutine("Open", Open());
//
// A routine belongs to the component that started it and is stopped by name, all at once, by its
// object's deactivation and by destruction. A stopped routine is never resumed again.

#include "platform/time/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <utility>

namespace qf {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
        static void* operator new(std::size_t size) { return routine_frames::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started routine; reads as ended once it has finished or been stopped.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; ///< 0: never started
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class WaitKind { ScaledSeconds, RealSeconds, NextFrame, Routine };

/// What a routine's co_await asks the scheduler for.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    RoutineHandle other;

    bool await_ready() const noexcept { return false; }
    /// Returns false (continue at once) when waiting on a routine that has already ended.
    bool await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time; at time scale 0 it stalls; zero or less resumes next frame.
inline RoutineWait waitSeconds(double seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}};
}
/// Waits `seconds` of unscaled real time.
inline RoutineWait waitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
inline RoutineWait nextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
/// Waits until another routine ends; continues at once when it already has.
inline RoutineWait waitFor(RoutineHandle other) {
    return {WaitKind::Routine, 0.0, other};
}

} // namespace qf
