#pragma once
// Registers the levels' components: the level records, the controller, its HUD part, wave
// spawning, and the level-selection buttons.

namespace qf {

class TypeRegistry;

void registerLevelsComponents(TypeRegistry& types);

} // namespace qf
