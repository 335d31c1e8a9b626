#pragma once
// Registers the player camera's components.

namespace qf {

class TypeRegistry;

void registerCameraComponents(TypeRegistry& types);

} // namespace qf
