#pragma once
// Scheduler: runs stepped routines and delayed calls against the engine's clock.
//
// Waiting costs nothing per frame: timers sit in heaps ordered by due time and a frame only looks
// at the top, so thousands of sleepers cost nothing until one wakes. Every structure is reserved
// and reused, so a steady frame allocates nothing. Each phase first takes what is due, then runs
// it, so anything scheduled while a phase runs waits for the next one.
//
// A wait or call is due on the first frame whose clock reaches its due time less 1e-9.

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Clock;
class Component;
class Log;

class Scheduler {
public:
    Scheduler(const Clock& clock, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Adopts `routine` for `owner` and runs its first step before returning.
    RoutineHandle start(Component& owner, std::string_view name, Routine routine);
    void stop(RoutineHandle routine);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle routine) const;
    std::size_t runningCount() const { return records_.size() - freeSlots_.size(); }

    /// Calls `call` on the component named by `target` after `delay` seconds of game time,
    /// unless the component is gone by then.
    using DelayedCall = void (*)(Component&, const void* payload);
    void callLater(Handle target, double delay, DelayedCall call, const void* payload);

    /// The frame's delayed-call phase, then its routine phase.
    void runDelayedCalls();
    void runRoutines();

    // Used by the awaitables of Routine.h.
    bool suspend(std::uint32_t slot, const RoutineWait& wait);

private:
    enum class State : std::uint8_t { Free, Suspended, Running };
    struct Record {
        Routine::Handle frame;
        const Component* owner = nullptr;
        std::string name;
        std::uint32_t generation = 0;
        std::uint64_t token = 0; ///< bumped at every wake, so stale wake entries are skipped
        State state = State::Free;
        bool stopRequested = false;
        std::vector<std::uint32_t> waiters; ///< slots of routines waiting for this one
    };
    struct Wake {
        double due = 0.0;
        std::uint64_t order = 0; ///< ties break by scheduling order
        std::uint32_t slot = 0;
        std::uint64_t token = 0;
    };
    struct Call {
        double due = 0.0;
        std::uint64_t order = 0;
        Handle target;
        DelayedCall call = nullptr;
        const void* payload = nullptr;
    };

    void resume(std::uint32_t slot, std::uint64_t token);
    void finish(std::uint32_t slot);
    void release(std::uint32_t slot);
    void pushWake(std::vector<Wake>& heap, double due, std::uint32_t slot);
    void takeDue(std::vector<Wake>& heap, double now, std::vector<Wake>& out);
    Record* live(RoutineHandle routine);
    const Record* live(RoutineHandle routine) const;

    const Clock& clock_;
    [[maybe_unused]] Log& log_; // not read yet; clang would warn of an unused private field
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Wake> scaledHeap_;
    std::vector<Wake> realHeap_;
    std::vector<Wake> nextFrame_;       ///< plain next-frame waits
    std::vector<Wake> scaledNextFrame_; ///< zero-length game-time waits: stall at time scale 0
    std::vector<Wake> ready_;           ///< woken by another routine's end
    std::vector<Wake> batch_;
    std::vector<Call> calls_;
    std::vector<Call> callBatch_;
    std::uint64_t order_ = 0;
};

} // namespace qf
