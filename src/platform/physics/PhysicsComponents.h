#pragma once
// Registers the physics components (colliders, rigid bodies) with the engine's type registry.

namespace qf {

class TypeRegistry;

void registerPhysicsComponents(TypeRegistry& types);

} // namespace qf
