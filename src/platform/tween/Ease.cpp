/*
 * Maps progress t in 0..1 to an eased value. The entry point ease() clamps t first, and the curve
 * helpers rely on that range. Many in-out curves are built by inOut from their in curve, while the
 * elastic and back ones have formulas of their own. Most curves run from 0 to 1, some passing
 * outside that range on the way, but shake and punch end back at 0.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qf {

namespace {

constexpr float easePi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point. As n is d squared,
// neighbouring arcs meet at 1: the second is centred on 1.5/d with half-width 0.5/d, so its edges
// give 0.25 + 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inElastic(float t) {
    // The formula alone would give about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * easePi / 3.0f));
}

float outElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * easePi / 3.0f)) + 1.0f;
}

float inOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = std::sin((20.0f * t - 11.125f) * (2.0f * easePi / 4.5f));
    // Both halves meet at 0.5: there the sine is -1 and the power 1, giving 1/2 on the left and
    // -1/2 + 1 on the right.
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

/// In-out from an in curve: the first half speeds up, the second mirrors it.
template <class In>
float inOut(float t, In in) {
    // With a square as the in curve, 0.25 gives 0.125 and 0.75 gives 0.875. The halves join at 0.5
    // only if in(1) is 1.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float easePower(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float inPower(float t, int n) {
    return easePower(t, n);
}
float outPower(float t, int n) {
    return 1.0f - easePower(1.0f - t, n);
}

float inExpo(float t) {
    // Without the case for 0 the curve would start at 2^-10, about 0.001; outExpo treats its end
    // at 1 likewise.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float outExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float inCirc(float t) {
    // Needs t within -1..1, or the root is NaN; inOut keeps to this by passing 2t or 2 - 2t.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float outCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float inBack(float t) {
    // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088. The two factors
    // differ by 1, so t = 1 gives 1.
    return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
}
float outBack(float t) {
    return 1.0f - inBack(1.0f - t);
}
/// The in-out back curve overshoots by more on each side, as the usual set has it.
float inOutBack(float t) {
    constexpr float s = backOvershoot * 1.525f;
    const float u = 2.0f * t;
    return t < 0.5f ? u * u * ((s + 1.0f) * u - s) / 2.0f
                    : ((u - 2.0f) * (u - 2.0f) * ((s + 1.0f) * (u - 2.0f) + s) + 2.0f) / 2.0f;
}

/// Overshoots and settles on 1: a sine whose frequency rises, damped toward the end.
float spring(float t) {
    // t must not pass 1, since a negative base with the exponent 2.2 gives NaN.
    return (std::sin(t * easePi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

/// Four swings either way, shrinking to nothing: back at the start at both ends.
float shake(float t) {
    return std::sin(t * easePi * 8.0f) * (1.0f - t);
}

/// A quick hit out to about 1 and an elastic return to 0.
float punch(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    constexpr float period = 0.3f;
    // At t = 0.075, a quarter period, the sine is 1 and the decay about 0.59. At t = 1 a remnant
    // near 0.0008 would be left, hence the early return of 0.
    return std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * easePi) / period);
}

} // namespace

float ease(Ease kind, float t) {
    // NaN is tested first because clamp would let it through: its comparisons are all false.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return inPower(t, 2);
    case Ease::OutQuad:
        return outPower(t, 2);
    case Ease::InOutQuad:
        return inOut(t, [](float x) { return inPower(x, 2); });
    case Ease::InCubic:
        return inPower(t, 3);
    case Ease::OutCubic:
        return outPower(t, 3);
    case Ease::InOutCubic:
        return inOut(t, [](float x) { return inPower(x, 3); });
    case Ease::InQuart:
        return inPower(t, 4);
    case Ease::OutQuart:
        return outPower(t, 4);
    case Ease::InOutQuart:
        return inOut(t, [](float x) { return inPower(x, 4); });
    case Ease::InQuint:
        return inPower(t, 5);
    case Ease::OutQuint:
        return outPower(t, 5);
    case Ease::InOutQuint:
        return inOut(t, [](float x) { return inPower(x, 5); });
    case Ease::InSine:
        return 1.0f - std::cos(t * easePi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * easePi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(easePi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outExpo(t);
    case Ease::InOutExpo:
        return inOut(t, inExpo);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outCirc(t);
    case Ease::InOutCirc:
        return inOut(t, inCirc);
    case Ease::InBounce:
        // The bounce run backwards and upside down, so the small hops come first.
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOut(t, [](float x) { return 1.0f - outBounce(1.0f - x); });
    case Ease::InBack:
        return inBack(t);
    case Ease::OutBack:
        return outBack(t);
    case Ease::InOutBack:
        return inOutBack(t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outElastic(t);
    case Ease::InOutElastic:
        return inOutElastic(t);
    case Ease::Spring:
        return t >= 1.0f ? 1.0f : spring(t);
    case Ease::Shake:
        return t >= 1.0f ? 0.0f : shake(t);
    case Ease::Punch:
        return punch(t);
    }
    // Reached only by a value outside the listed kinds, which then acts as Linear.
    return t;
}

} // namespace qf
