#pragma once
// Fraction: a float held in 0..1 (a fill amount, an opacity). Every way in clamps: assignment in
// code, scene files and scenario `set`, so no reader ever sees 1.5. It reads as a plain float.
//
//   image.fillAmount = charge / maxCharge;   // 1.2 is kept as 1
//   float shown = image.fillAmount;

#include "platform/core/TypeDescription.h"

#include <string>

namespace qf {

class Fraction {
public:
    constexpr Fraction(float value = 0.0f) : value_(clamp(value)) {}
    constexpr operator float() const { return value_; }

private:
    static constexpr float clamp(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
    float value_;
};

template <>
struct Codec<Fraction> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string typeName() { return "float"; }
    static Json encode(Fraction v, const RefCodec&);
    static CodecResult decode(Fraction& v, const Json& j, const RefCodec&);
};

} // namespace qf
