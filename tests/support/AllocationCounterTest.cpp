// The allocation counter behind the zero-allocation tests counts in the sanitizer build and in the
// release build alike: each form of operator new counts once, and the counted memory is usable and
// released through its matching delete.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Keeps the optimiser from dropping an allocation whose memory is never read.
void escape(void* p) {
    // The empty assembly takes the pointer and claims to touch memory, so the compiler must assume
    // the block is used.
    asm volatile("" : : "g"(p) : "memory");
}

// Larger than the default alignment of new on common platforms, so the aligned forms are asked for
// more than plain new promises.
constexpr std::size_t kWide = 64;
constexpr auto kWideAlign = std::align_val_t{kWide};

struct Form {
    const char* name;
    void* (*allocate)(std::size_t);
    void (*release)(void*);
    // What the address must be divisible by; 1 lets any address pass.
    std::size_t alignment;
};

// Each release is the counterpart of its allocate, because AddressSanitizer reports a block freed
// through the wrong form.
const Form kForms[] = {
    {"new", [](std::size_t n) { return ::operator new(n); }, [](void* p) { ::operator delete(p); }, 1},
    {"new[]", [](std::size_t n) { return ::operator new[](n); }, [](void* p) { ::operator delete[](p); }, 1},
    {"nothrow new", [](std::size_t n) { return ::operator new(n, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }, 1},
    {"nothrow new[]", [](std::size_t n) { return ::operator new[](n, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }, 1},
    {"aligned new", [](std::size_t n) { return ::operator new(n, kWideAlign); },
     [](void* p) { ::operator delete(p, kWideAlign); }, kWide},
    {"aligned new[]", [](std::size_t n) { return ::operator new[](n, kWideAlign); },
     [](void* p) { ::operator delete[](p, kWideAlign); }, kWide},
    {"aligned nothrow new", [](std::size_t n) { return ::operator new(n, kWideAlign, std::nothrow); },
     [](void* p) { ::operator delete(p, kWideAlign, std::nothrow); }, kWide},
    {"aligned nothrow new[]", [](std::size_t n) { return ::operator new[](n, kWideAlign, std::nothrow); },
     [](void* p) { ::operator delete[](p, kWideAlign, std::nothrow); }, kWide},
};

struct alignas(64) Wide {
    int value = 0;
};

TEST(AllocationCounterTest, EveryAllocationFormIsPairedAndCounted) {
    qf::test::CountAllocations counter;
    std::vector<int> values(1000);
    // A fixed unsorted sequence, 0, 37, 74, 10 and so on, gives the sort real work.
    for (int i = 0; i < 1000; ++i) values[static_cast<std::size_t>(i)] = (i * 37) % 101;
    std::stable_sort(values.begin(), values.end());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    auto wide = std::make_unique<Wide>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
    // At least three: the vector's storage, the sort's buffer and the over-aligned Wide. It is a
    // lower bound because the library may allocate more.
    EXPECT_GE(counter.count(), 3u);
}

TEST(AllocationCounterTest, EachFormOfNewCountsOnce) {
    for (const Form& form : kForms) {
        // Size 0 must still give a non-null block, and neither 1 nor 100 is a multiple of the
        // 64-byte alignment.
        for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100}}) {
            SCOPED_TRACE(testing::Message() << form.name << " of " << size << " bytes");
            // Created after the trace message, whose text may allocate. From here on the passing
            // checks must allocate nothing, or the exact count of 1 would not hold.
            qf::test::CountAllocations counter;
            void* p = form.allocate(size);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % form.alignment, 0u);
            std::memset(p, 0xab, size);
            escape(p);
            form.release(p);
            // Taken after the release, so it also shows that a delete does not count.
            EXPECT_EQ(counter.count(), 1u);
        }
    }
}

TEST(AllocationCounterTest, CountsWhatContainersAllocateAndNothingOutsideAScope) {
    std::size_t sorted = 0;
    {
        qf::test::CountAllocations counter;
        std::vector<int> values(1000); // one allocation, then stable_sort's nothrow buffer
        for (int i = 0; i < 1000; ++i) values[static_cast<std::size_t>(i)] = (i * 37) % 101;
        std::stable_sort(values.begin(), values.end());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        // Copied out because the counter ends with this block.
        sorted = counter.count();
    }
    EXPECT_GE(sorted, 2u);

    // The total is never reset and includes earlier scopes, so it is compared with its value just
    // before, not with zero.
    const std::size_t before = qf::test::allocationCount();
    auto unseen = std::make_unique<int>(7);
    escape(unseen.get());
    EXPECT_EQ(qf::test::allocationCount(), before);
}

} // namespace
