#pragma once
// An RGBA colour with components in 0..1.

namespace qf {

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Colour&, const Colour&) = default;
};

} // namespace qf
