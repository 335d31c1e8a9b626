/*
 * Gathers a level's geometry, adds each task manager's surroundings as if switched on, and builds
 * the navigation mesh from the result.
 */
#include "app/stealth/LevelMesh.h"

#include "platform/core/SceneObject.h"
#include "tasks/TaskManager.h"

namespace qf {

std::unique_ptr<LevelMesh> buildLevelMesh(const SceneObject& root, const NavigationSettings& settings) {
    auto level = std::make_unique<LevelMesh>();
    level->geometry.collect(root);
    for (const TaskManager* manager : root.componentsInChildren<TaskManager>(true))
        if (const SceneObject* surroundings = manager->enviroment.get())
            level->geometry.includeAsActive(*surroundings);
    // Comes last, so that the surroundings are in the geometry the mesh is built from.
    level->mesh.build(level->geometry, settings);
    return level;
}

} // namespace qf
