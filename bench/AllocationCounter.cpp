// The benchmark program's global operator new and delete: malloc and free, counted while asked.
// With QF_ALLOCATION_TRACE set, each counted allocation also prints its call stack to stderr
// (link with -rdynamic for names): `... 2>&1 | c++filt` shows what allocated.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<bool> counting{false};

const bool tracing = std::getenv("QF_ALLOCATION_TRACE") != nullptr;

void trace() {
    counting.store(false); // the trace's own allocations are not counted
    void* frames[16];
    const int n = backtrace(frames, 16);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "----\n", 5);
    counting.store(true);
}

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        if (tracing) trace();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
} // namespace

namespace qf::bench {
std::size_t allocationsSoFar() {
    return allocations.load(std::memory_order_relaxed);
}
void setCountingAllocations(bool on) {
    counting.store(on, std::memory_order_relaxed);
}
} // namespace qf::bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
