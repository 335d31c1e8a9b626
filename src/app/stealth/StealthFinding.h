#pragma once
// How a stealth rule of `quietfoot check` words what it finds: the rule's name first, then the
// object it is about by its path, so that every finding says which rule and which object.
//
//   errors.push_back(stealthFinding("task-graph", task, "depends on task 9, which does not exist"));
//   // /objects/12/components/3: task-graph: "Tasks/GateLock" depends on task 9, which does not exist

#include "platform/scene/SceneError.h"

#include <string>
#include <string_view>

namespace qf {

class Component;
class SceneObject;

SceneError stealthFinding(std::string_view rule, const SceneObject& object, std::string_view what);
SceneError stealthFinding(std::string_view rule, const Component& component, std::string_view what);

/// `"path"`, the object's path in quotes.
std::string quotedPath(const SceneObject& object);

} // namespace qf
