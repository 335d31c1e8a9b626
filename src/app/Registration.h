#pragma once
// The one place that knows every component type of the game. Each game folder exposes one
// registerXxxComponents(TypeRegistry&) and is called from registerAllComponents, which every verb
// runs right after making its engine. The platform's own types (UI elements and the like) are
// registered by the engine itself.

namespace qf {

class TypeRegistry;

void registerAllComponents(TypeRegistry& types);

} // namespace qf
