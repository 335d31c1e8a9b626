#pragma once
// GroundSurface: what a floor is made of, for the player's footsteps (PlayerFootsteps). It sits
// on a ground object or on a group above several: the nearest one on or above the collider under
// the feet counts, so a whole lawn needs one on its group.
//
//   Lawn   GroundSurface { kind Grass }
//     Front, Back ...   (BoxColliders)

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"

#include <array>

namespace qf {

/// Stone covers tiles and concrete, Gravel loose grit and road.
enum class SurfaceKind { Grass, Wood, Stone, Gravel };

template <>
struct EnumTraits<SurfaceKind> {
    static constexpr std::array<EnumEntry<SurfaceKind>, 4> entries{{{"Grass", SurfaceKind::Grass},
                                                                    {"Wood", SurfaceKind::Wood},
                                                                    {"Stone", SurfaceKind::Stone},
                                                                    {"Gravel", SurfaceKind::Gravel}}};
};

class GroundSurface : public Component {
public:
    SurfaceKind kind = SurfaceKind::Stone;

    static void describe(TypeInfo<GroundSurface>& t);

    /// The nearest enabled surface on `object` or above it; none when there is none.
    static const GroundSurface* of(const SceneObject& object);
};

} // namespace qf
