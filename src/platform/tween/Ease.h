#pragma once
// Ease: the standard easing curves, each a function of the tween's progress t in 0..1 that gives
// how far the value has gone from its start (0) to its end (1). Most start at 0 and end at 1;
// back, elastic and spring overshoot on the way; shake and punch are hits that die away and end
// back at 0 (the start value), the end value naming the hit's direction and size.
//
//   float k = ease(Ease::OutBounce, 0.5f); // 0.765625
//   value = from + (to - from) * k;

#include "platform/core/EnumTraits.h"

#include <array>

namespace qf {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Shake,
    Punch,
};

inline constexpr int easeCount = static_cast<int>(Ease::Punch) + 1;

/// The curve at t (clamped to 0..1). A value outside the enumeration counts as linear.
float ease(Ease kind, float t);

template <>
struct EnumTraits<Ease> {
    static constexpr std::array<EnumEntry<Ease>, easeCount> entries{{
        {"Linear", Ease::Linear},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"Spring", Ease::Spring},
        {"Shake", Ease::Shake},
        {"Punch", Ease::Punch},
    }};
};

} // namespace qf
