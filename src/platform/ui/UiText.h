#pragma once
// UiText: a label drawn inside its object's UiRect. `text` is what game code writes and what a
// scenario's `expect text` reads; the rest tells the renderer how to draw it.

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"

#include <string>

namespace qf {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumTraits<TextAlignment> {
    static constexpr std::array<EnumEntry<TextAlignment>, 9> entries{{
        {"UpperLeft", TextAlignment::UpperLeft},
        {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},
        {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter},
        {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},
        {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight},
    }};
};

class UiText : public Component {
public:
    std::string text;
    float fontSize = 14.0f; ///< canvas pixels
    Colour colour{};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true; ///< break lines at the rect's width; otherwise overflow it

    static void describe(TypeInfo<UiText>& t);
};

} // namespace qf
