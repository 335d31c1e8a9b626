#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<int> counting{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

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

namespace qf::test {

std::size_t allocationCount() {
    return allocations.load();
}

CountAllocations::CountAllocations() : start_(allocations.load()) {
    counting.fetch_add(1);
}
CountAllocations::~CountAllocations() {
    counting.fetch_sub(1);
}
std::size_t CountAllocations::count() const {
    return allocations.load() - start_;
}

} // namespace qf::test
