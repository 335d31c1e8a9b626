#pragma once
// The one place that knows every component type of the game. Each game folder exposes one
// registerXxxComponents(TypeRegistry&) and is called from registerAllComponents, which every verb
// runs right after making its engine. The platform's own types (UI elements and the like) are
// registered by the engine itself.

namespace qf {

class SceneManager;
class TypeRegistry;

void registerAllComponents(TypeRegistry& types);
/// The game's own scene rules, which `quietfoot check` applies after the file format.
void registerAllSceneRules(SceneManager& scenes);

} // namespace qf
