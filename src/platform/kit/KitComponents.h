#pragma once
// Registers the first-person kit's components with the engine's type registry.

namespace qf {

class TypeRegistry;

void registerKitComponents(TypeRegistry& types);

} // namespace qf
