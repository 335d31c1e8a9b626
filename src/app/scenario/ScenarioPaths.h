#pragma once
// ScenarioPathResolver: finds the object a scenario path names, in the loaded scene and the kept
// objects. Plain scene paths ("HUD/Popup", "Rows/#2", "~/Music", see platform/scene/ScenePath.h)
// and the component forms, which keep working when a scene is re-arranged:
//
//   @Type              the object of the scene's only component of that type, active or not
//   @Type[i]           the object of the i-th such component, in scene order (from 0)
//   @Type.field        the object that reference field names (its node's or component's object)
//   @Type.field[i]     entry i of a list of references
//   @Type[i].field[j]  both
//   .../rest           continues below the object found ("@HudManager.panel/Title")
//
// A type also finds components of types derived from it.

#include <string>
#include <string_view>

namespace qf {

class Engine;
class SceneObject;

/// The object's scene path in quotes, as messages name objects.
std::string quotedPathOf(const SceneObject& object);

class ScenarioPathResolver {
public:
    struct Result {
        SceneObject* object = nullptr;
        std::string error;      ///< why nothing was found; names the path
        bool malformed = false; ///< the path itself is written wrong (as opposed to not found)
    };

    explicit ScenarioPathResolver(Engine& engine) : engine_(engine) {}

    Result resolve(std::string_view path) const;

private:
    struct ComponentPath;
    Result resolveComponentPath(std::string_view path) const;

    Engine& engine_;
};

} // namespace qf
