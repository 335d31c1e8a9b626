#pragma once
// The NPC subsystem's component types: the agent and the NPC side of the first-person kit.

namespace qf {

class TypeRegistry;

void registerNpcComponents(TypeRegistry& types);

} // namespace qf
