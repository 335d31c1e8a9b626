#pragma once
// Finding a figure's joint: the first object of that name below `root` (not `root` itself),
// depth first in child order, active or not.

#include <string_view>

namespace qf {

class SceneObject;

SceneObject* findJoint(const SceneObject& root, std::string_view name);

} // namespace qf
