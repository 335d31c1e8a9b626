#pragma once
// Where a built object or component came from in its scene file, as a JSON pointer
// ("/objects/3/children/0/components/1"). Exact for a scene built by SceneBuilder before anything
// ran in it (a check, a scene rule), since the build keeps the file's order; once game code has
// added or moved things it is only a guide.

#include <string>
#include <string_view>

namespace qf {

class Component;
class SceneObject;

/// The name SceneBuilder gives the container of a scene's templates.
inline constexpr std::string_view templatesContainerName = "$templates";

std::string sceneFilePointer(const SceneObject& object);
/// The component's pointer, or that of one of its fields when `field` is given.
std::string sceneFilePointer(const Component& component, std::string_view field = {});

} // namespace qf
