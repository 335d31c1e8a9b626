#pragma once
// The engine's seeded random numbers: one generator per engine, so a seeded run repeats exactly.
// The generator is xoshiro128** seeded through splitmix64, and every draw is derived from its
// 32-bit outputs with integer arithmetic of our own, so a seed gives the same numbers on every
// platform and standard library.
//
//     Random random(42);
//     float chance = random.value();       // uniform in [0, 1], both ends included
//     int index = random.range(0, count);  // 0 .. count - 1
//     float pitch = random.range(0.94f, 1.0f);

#include <array>
#include <cstdint>

namespace qf {

class Random {
public:
    explicit Random(uint64_t seed) { reseed(seed); }

    void reseed(uint64_t seed);
    /// The next raw 32 bits.
    uint32_t nextBits();
    /// Uniform in [0, 1], both ends included (a 24-bit draw over 2^24 - 1 steps).
    float value();
    /// Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when
    /// maxExclusive <= minInclusive.
    int range(int minInclusive, int maxExclusive);
    /// Uniform between min and max, both included (either order).
    float range(float min, float max);

private:
    std::array<uint32_t, 4> state_{};
};

} // namespace qf
