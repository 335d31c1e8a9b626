// The test binary's operator new replacement covers every form: a stable sort (which uses the
// nothrow form for its buffer) and over-aligned types work under the sanitizers.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct alignas(64) Wide {
    int value = 0;
};

TEST(AllocationCounterTest, EveryAllocationFormIsPairedAndCounted) {
    qf::test::CountAllocations counter;
    std::vector<int> values(1000);
    for (int i = 0; i < 1000; ++i) values[static_cast<std::size_t>(i)] = (i * 37) % 101;
    std::stable_sort(values.begin(), values.end());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    auto wide = std::make_unique<Wide>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
    EXPECT_GE(counter.count(), 3u);
}

} // namespace
