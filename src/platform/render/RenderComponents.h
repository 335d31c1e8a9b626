#pragma once
// Registers the drawing components (MeshRenderer, Camera, DirectionalLight, Sky) with a type registry.
// The engine calls it when it is made, so every engine knows them; none of them needs a window.

namespace qf {

class TypeRegistry;

void registerRenderComponents(TypeRegistry& types);

} // namespace qf
