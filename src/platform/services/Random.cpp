#include "platform/services/Random.h"

#include <algorithm>

namespace qf {

namespace {

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitMix64(x);
    uint64_t b = splitMix64(x);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    // An all-zero state would only ever yield zeros.
    if (state_ == std::array<uint32_t, 4>{}) state_[0] = 1;
}

uint32_t Random::nextBits() {
    uint32_t result = rotl(state_[1] * 5u, 7) * 9u;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

float Random::value() {
    constexpr double kSteps = 16777215.0; // 2^24 - 1, so both 0 and 1 are reachable
    return static_cast<float>(static_cast<double>(nextBits() >> 8) / kSteps);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the few lowest draws that would make some results one draw more likely.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = nextBits();
    while (r < threshold) r = nextBits();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::range(float min, float max) {
    float r = min + (max - min) * value();
    // Rounding of (max - min) can push the far end one step past max.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

} // namespace qf
