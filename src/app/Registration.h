#pragma once
// The one place that knows every component type, the platform's and the game's. Each folder
// exposes one registerXxxComponents(TypeRegistry&) and is called from registerAllComponents, which
// installGame (EngineAssembly.h) runs for every engine.

namespace qf {

class SceneManager;
class TypeRegistry;

void registerAllComponents(TypeRegistry& types);
/// The game's own scene rules, which `quietfoot check` applies after the file format.
void registerAllSceneRules(SceneManager& scenes);

} // namespace qf
