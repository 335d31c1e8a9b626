#pragma once
// The level HUD's neighbour pieces: the awareness eye, the caption bar, the catch line, the rooms.

namespace qf {

class TypeRegistry;

void registerHudComponents(TypeRegistry& types);

} // namespace qf
