#pragma once
// Registers the navigation components with a type registry: NavAgent and NavArea.

namespace qf {

class TypeRegistry;

void registerNavigationComponents(TypeRegistry& types);

} // namespace qf
