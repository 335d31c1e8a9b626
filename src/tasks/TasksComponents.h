#pragma once
// Registers the task gameplay's components: the task manager, the HUD, hiding zones and the
// game-over camera flight.

namespace qf {

class TypeRegistry;

void registerTasksComponents(TypeRegistry& types);

} // namespace qf
