/*
 * Runs coroutine routines from a table of reusable slots, waking them through heaps and lists, and
 * keeps a separate heap of delayed calls. start() puts a routine in a slot and runs its first
 * step; when a step awaits, suspend() files a wake entry, which a later runRoutines() hands to
 * resume(). A handle pairs the slot with a generation and a wake entry pairs it with a token, so
 * both go stale once the slot moves on. A routine that returns or is stopped goes through finish()
 * and release(), which wake its waiters and free the slot.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/Log.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

namespace qf {

namespace {
constexpr double dueSlack = 1e-9;

// The standard heap functions keep the greatest element in front, so comparing by "later" puts the
// earliest there. Of two entries due at 2.0 with orders 5 and 7, the one with 5 leaves first.
bool later(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}
} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("routine: an exception escaped a routine step\n", stderr);
    std::terminate();
}

// False lets the routine go on at once without suspending. The promise's scheduler and slot must
// be set by then, which start() does before the first step.
bool RoutineWait::await_suspend(Routine::Handle routine) const noexcept {
    auto& promise = routine.promise();
    return promise.scheduler->suspend(promise.slot, *this);
}

Scheduler::Scheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {
    for (auto* v : {&scaledHeap_, &realHeap_, &nextFrame_, &scaledNextFrame_, &ready_, &batch_})
        v->reserve(256);
    calls_.reserve(256);
    callBatch_.reserve(256);
    records_.reserve(256);
}

Scheduler::~Scheduler() {
    for (auto& record : records_) {
        if (record.state != State::Free && record.frame) record.frame.destroy();
    }
}

RoutineHandle Scheduler::start(Component& owner, std::string_view name, Routine routine) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back().waiters.reserve(2); // a routine or two waiting for it is the usual
    }
    Record& r = records_[slot];
    r.frame = routine.release();
    r.owner = &owner;
    r.name.assign(name);
    // A new slot starts at 1, which leaves generation 0 to mean no routine. The token is not
    // reset, so wake entries left by the slot's former routine still fail to match.
    r.generation += 1;
    r.state = State::Suspended;
    r.stopRequested = false;
    r.waiters.clear();
    r.frame.promise().scheduler = this;
    r.frame.promise().slot = slot;
    // Built before the first step, which may grow records_ and leave `r` dangling. That step may
    // also end the routine, and then the returned handle is already stale.
    RoutineHandle handle{slot, r.generation};
    resume(slot, r.token);
    return handle;
}

Scheduler::Record* Scheduler::live(RoutineHandle routine) {
    if (routine.generation == 0 || routine.slot >= records_.size()) return nullptr;
    Record& r = records_[routine.slot];
    return r.state != State::Free && r.generation == routine.generation ? &r : nullptr;
}

const Scheduler::Record* Scheduler::live(RoutineHandle routine) const {
    return const_cast<Scheduler*>(this)->live(routine);
}

bool Scheduler::isRunning(RoutineHandle routine) const {
    const Record* r = live(routine);
    return r && !r->stopRequested;
}

void Scheduler::stop(RoutineHandle routine) {
    Record* r = live(routine);
    if (!r || r->stopRequested) return;
    if (r->state == State::Running) {
        // Stopped during its own step (or a step it started): the step's code finishes, then
        // the frame is freed as soon as it suspends.
        r->stopRequested = true;
        return;
    }
    finish(routine.slot);
}

void Scheduler::stopNamed(const Component& owner, std::string_view name) {
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        const Record& r = records_[slot];
        if (r.state != State::Free && r.owner == &owner && r.name == name) stop({slot, r.generation});
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        const Record& r = records_[slot];
        if (r.state != State::Free && r.owner == &owner) stop({slot, r.generation});
    }
}

bool Scheduler::suspend(std::uint32_t slot, const RoutineWait& wait) {
    Record& r = records_[slot];
    switch (wait.kind) {
    case WaitKind::ScaledSeconds:
        if (wait.seconds <= dueSlack) {
            // These lists run in insertion order, so the due time in them is unused. resume()
            // raised the token before this step began, so the entry holds the value its wake must
            // match.
            scaledNextFrame_.push_back({0.0, ++order_, slot, r.token});
        } else {
            pushWake(scaledHeap_, clock_.time() + wait.seconds, slot);
        }
        return true;
    case WaitKind::RealSeconds:
        if (wait.seconds <= dueSlack) {
            nextFrame_.push_back({0.0, ++order_, slot, r.token});
        } else {
            pushWake(realHeap_, clock_.realTime() + wait.seconds, slot);
        }
        return true;
    case WaitKind::NextFrame:
        nextFrame_.push_back({0.0, ++order_, slot, r.token});
        return true;
    case WaitKind::Routine: {
        Record* other = live(wait.other);
        // Waiting for a routine that has ended or is stopping returns at once, and so does waiting
        // for itself, which would otherwise never wake.
        if (!other || other->stopRequested || wait.other.slot == slot) return false;
        other->waiters.push_back(slot);
        return true;
    }
    }
    return false;
}

void Scheduler::pushWake(std::vector<Wake>& heap, double due, std::uint32_t slot) {
    heap.push_back({due, ++order_, slot, records_[slot].token});
    std::push_heap(heap.begin(), heap.end(), [](const Wake& a, const Wake& b) { return later(a, b); });
}

void Scheduler::takeDue(std::vector<Wake>& heap, double now, std::vector<Wake>& out) {
    auto cmp = [](const Wake& a, const Wake& b) { return later(a, b); };
    while (!heap.empty() && heap.front().due - dueSlack <= now) {
        std::pop_heap(heap.begin(), heap.end(), cmp);
        out.push_back(heap.back());
        heap.pop_back();
    }
}

void Scheduler::resume(std::uint32_t slot, std::uint64_t token) {
    Record& r = records_[slot];
    // A sleeper parked with token 1 is woken only by an entry holding 1. If it is stopped first,
    // release() makes the token 2, and the timer still in the heap is dropped here when it comes
    // due.
    if (r.state != State::Suspended || r.token != token) return;
    r.token += 1;
    r.state = State::Running;
    Routine::Handle frame = r.frame;
    frame.resume();
    // `r` may have moved if the step started routines; look the record up again.
    Record& after = records_[slot];
    after.state = State::Suspended;
    if (after.stopRequested || frame.done()) finish(slot);
}

void Scheduler::finish(std::uint32_t slot) {
    Record& r = records_[slot];
    // Waiters are queued rather than resumed here, so stop() does not run their code inside the
    // call.
    for (std::uint32_t waiter : r.waiters) {
        if (records_[waiter].state != State::Free)
            ready_.push_back({0.0, ++order_, waiter, records_[waiter].token});
    }
    r.waiters.clear();
    release(slot);
}

void Scheduler::release(std::uint32_t slot) {
    Record& r = records_[slot];
    Routine::Handle frame = r.frame;
    r.frame = {};
    r.owner = nullptr;
    r.state = State::Free;
    r.stopRequested = false;
    r.token += 1;
    freeSlots_.push_back(slot);
    // Destroyed last, because destructors of the routine's locals may call back into the
    // scheduler: the slot is already free by then, and `r` is no longer needed if the records
    // move.
    if (frame) frame.destroy();
}

void Scheduler::runRoutines() {
    batch_.clear();
    batch_.swap(ready_);
    batch_.insert(batch_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
    // At time scale 0 the game-time waits stay where they are, while ready, next-frame and
    // real-time routines still run.
    bool scaledRuns = clock_.timeScale() > 0.0;
    if (scaledRuns) {
        batch_.insert(batch_.end(), scaledNextFrame_.begin(), scaledNextFrame_.end());
        scaledNextFrame_.clear();
        takeDue(scaledHeap_, clock_.time(), batch_);
    }
    takeDue(realHeap_, clock_.realTime(), batch_);
    for (std::size_t i = 0; i < batch_.size(); ++i) resume(batch_[i].slot, batch_[i].token);
    // Routines that ended during this phase release their waiters in the same phase.
    while (!ready_.empty()) {
        batch_.clear();
        batch_.swap(ready_);
        for (std::size_t i = 0; i < batch_.size(); ++i) resume(batch_[i].slot, batch_[i].token);
    }
}

// `payload` is kept as a bare pointer, so what it points to has to last until the call. A negative
// delay counts as zero.
void Scheduler::callLater(Handle target, double delay, DelayedCall call, const void* payload) {
    double due = clock_.time() + (delay > 0.0 ? delay : 0.0);
    calls_.push_back({due, ++order_, target, call, payload});
    std::push_heap(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) { return later(a, b); });
}

void Scheduler::runDelayedCalls() {
    if (clock_.timeScale() <= 0.0) return;
    auto cmp = [](const Call& a, const Call& b) { return later(a, b); };
    callBatch_.clear();
    while (!calls_.empty() && calls_.front().due - dueSlack <= clock_.time()) {
        std::pop_heap(calls_.begin(), calls_.end(), cmp);
        callBatch_.push_back(calls_.back());
        calls_.pop_back();
    }
    for (std::size_t i = 0; i < callBatch_.size(); ++i) {
        const Call c = callBatch_[i];
        // Resolved just before each call, so a component destroyed by an earlier call of this
        // batch is skipped.
        Object* target = resolveHandle(c.target);
        if (auto* component = dynamic_cast<Component*>(target)) c.call(*component, c.payload);
    }
}

} // namespace qf
