#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QF_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QF_ADDRESS_SANITIZER 1
#endif

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<int> counting{0};

#if !defined(QF_ADDRESS_SANITIZER)
// QF_ALLOCATION_TRACE set: each counted allocation prints its call stack to stderr, to find what
// allocated (`... 2>&1 | c++filt`; names need the program linked with -rdynamic).
const bool tracing = std::getenv("QF_ALLOCATION_TRACE") != nullptr;

void trace() {
    const int depth = counting.exchange(0); // the trace's own allocations are not counted
    void* frames[16];
    backtrace_symbols_fd(frames, backtrace(frames, 16), STDERR_FILENO);
    (void)!write(STDERR_FILENO, "----\n", 5);
    counting.store(depth);
}
#endif

void count() {
    if (counting.load(std::memory_order_relaxed) <= 0) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
#if !defined(QF_ADDRESS_SANITIZER)
    if (tracing) trace();
#endif
}
} // namespace

#if defined(QF_ADDRESS_SANITIZER)
// Under AddressSanitizer its allocator must serve every new and delete (it checks that they pair
// up, new[] with delete[]), so count through its allocation hook, which sees every form of new
// (and malloc), instead of replacing operator new.
// Declared here: GCC's runtime has it, but Debian ships its header only with clang's.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onMalloc(const volatile void*, std::size_t) {
    count();
}
void onFree(const volatile void*) {}
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace

#else
// Elsewhere replace every form of operator new and delete, all on malloc and free, each counted.
namespace {
void* allocateOrNull(std::size_t size) noexcept {
    count();
    return std::malloc(size ? size : 1);
}
void* allocateAlignedOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    count();
    std::size_t align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align + (size ? 0 : align));
}
void* allocate(std::size_t size) {
    if (void* p = allocateOrNull(size)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAlignedOrNull(size, alignment)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(size, a);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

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
