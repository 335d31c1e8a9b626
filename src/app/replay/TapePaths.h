#pragma once
// How a tape names the UI object a scripted click, press or release went to: its path from the
// top of the loaded scene ("HUD/PickupButton"), or with a leading "~/" from the objects kept across
// loads; among siblings that share a name, the first.

#include <string>

namespace qf {

class Engine;
class SceneObject;

std::string tapePath(Engine& engine, const SceneObject& object);
/// The object a tape path names now, or none.
SceneObject* objectAtTapePath(Engine& engine, const std::string& path);

} // namespace qf
