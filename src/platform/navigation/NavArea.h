#pragma once
// NavArea: marks the colliders on its object and below it for the navigation mesh.
//
// - LeftOut: they are not navigation geometry at all (a curtain, a prop the agents may walk
//   through, something that moves around).
// - Door: they are not obstacles either, and the floor inside their bounds (grown by an agent's
//   radius) is a door area: always walkable for agents, whether the door stands shut, open or
//   hidden. Its polygons carry the door flag (drawn blue by --debug-draw).
//
// The mark is read when the mesh is built, whether its object is active or not.

#include "platform/core/Describable.h"

namespace qf {

enum class NavAreaKind { LeftOut, Door };

template <>
struct EnumTraits<NavAreaKind> {
    static constexpr std::array<EnumEntry<NavAreaKind>, 2> entries{
        {{"LeftOut", NavAreaKind::LeftOut}, {"Door", NavAreaKind::Door}}};
};

class NavArea : public Component {
public:
    NavAreaKind kind = NavAreaKind::LeftOut;

    static void describe(TypeInfo<NavArea>& t);
};

} // namespace qf
