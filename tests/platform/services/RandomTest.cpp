#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace qf {
namespace {

std::vector<uint32_t> draws(Random& random, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.nextBits());
    return out;
}

TEST(RandomTest, MatchesTheReferenceAlgorithm) {
    // First outputs of xoshiro128** seeded through splitmix64, from an independent implementation
    // of the published algorithms; any platform or library must give these.
    Random a(1234);
    EXPECT_EQ(draws(a, 5),
              (std::vector<uint32_t>{0xa3a1626b, 0x96a58b20, 0x07cc552b, 0x5d1dabb1, 0x3d3d2bbd}));
    Random b(0);
    EXPECT_EQ(draws(b, 3), (std::vector<uint32_t>{0xdec9045d, 0x9a089d75, 0xab77d362}));
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    a.reseed(42);
    EXPECT_EQ(first, draws(a, 100));
}

TEST(RandomTest, ValueStaysInZeroToOneAndReachesBothEnds) {
    Random random(7);
    double sum = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / n, 0.5, 0.005);

    // Both ends are included: find the draw whose top 24 bits are all ones (or all zeros) in one
    // stream and read value() at the same place of a twin stream. The seeds reach them early.
    struct End {
        uint64_t seed;
        uint32_t bits;
        float value;
    };
    for (End end : {End{165, 0xFFFFFF, 1.0f}, End{240, 0, 0.0f}}) {
        Random bits(end.seed), values(end.seed);
        bool found = false;
        for (int i = 0; i < 1000000 && !found; ++i) {
            uint32_t b = bits.nextBits() >> 8;
            float v = values.value();
            if (b == end.bits) {
                EXPECT_EQ(v, end.value);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "seed " << end.seed;
    }
}

TEST(RandomTest, IntRangeExcludesItsUpperEnd) {
    Random random(99);
    std::vector<int> counts(10, 0);
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        int r = random.range(-3, 7);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 7);
        ++counts[static_cast<size_t>(r + 3)];
    }
    // Chi-square with 9 degrees of freedom; 27.9 is the 0.1 % tail.
    double chi2 = 0.0;
    for (int c : counts) chi2 += (c - n / 10.0) * (c - n / 10.0) / (n / 10.0);
    EXPECT_LT(chi2, 27.9);
}

TEST(RandomTest, IntRangeEdgeCases) {
    Random random(5);
    EXPECT_EQ(random.range(4, 4), 4) << "empty range gives min";
    EXPECT_EQ(random.range(9, 2), 9) << "reversed range gives min";
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.range(3, 4), 3);
    // The full int span must neither overflow nor be biased toward one half.
    int negatives = 0;
    for (int i = 0; i < 10000; ++i) negatives += random.range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    EXPECT_NEAR(negatives, 5000, 300);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random random(11);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float r = random.range(0.94f, 1.0f);
        ASSERT_GE(r, 0.94f);
        ASSERT_LE(r, 1.0f);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_LT(lo, 0.9401f);
    EXPECT_GT(hi, 0.9999f);
    for (int i = 0; i < 1000; ++i) {
        float r = random.range(5.0f, -5.0f);
        ASSERT_GE(r, -5.0f) << "either order";
        ASSERT_LE(r, 5.0f);
    }
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

} // namespace
} // namespace qf
