#pragma once
// UiImage: a sprite drawn over its object's UiRect, tinted by `colour`. A filled image shows only
// `fillAmount` of itself (a power bar, a loading bar): horizontal fills grow from fillOrigin Left
// or Right, vertical ones from Bottom or Top, and radial360 sweeps a full turn starting at the
// fillOrigin side, clockwise unless told otherwise. With raycastTarget it catches pointer presses
// and blocks those to what lies beneath it.

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Fraction.h"

namespace qf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

template <>
struct EnumTraits<FillMethod> {
    static constexpr std::array<EnumEntry<FillMethod>, 4> entries{{{"None", FillMethod::None},
                                                                   {"Horizontal", FillMethod::Horizontal},
                                                                   {"Vertical", FillMethod::Vertical},
                                                                   {"Radial360", FillMethod::Radial360}}};
};

template <>
struct EnumTraits<FillOrigin> {
    static constexpr std::array<EnumEntry<FillOrigin>, 4> entries{{{"Left", FillOrigin::Left},
                                                                   {"Right", FillOrigin::Right},
                                                                   {"Bottom", FillOrigin::Bottom},
                                                                   {"Top", FillOrigin::Top}}};
};

class UiImage : public Component {
public:
    SpriteRef sprite;
    Colour colour{};
    Fraction fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true; ///< radial fills only
    bool raycastTarget = true;

    static void describe(TypeInfo<UiImage>& t);
};

} // namespace qf
