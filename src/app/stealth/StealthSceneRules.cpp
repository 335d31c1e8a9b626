/*
 * Adds the four stealth rules to the scene manager.
 */
#include "app/stealth/StealthSceneRules.h"

#include "app/stealth/ChainWalk.h"
#include "app/stealth/HidingSightRule.h"
#include "app/stealth/TaskGraphRule.h"
#include "app/stealth/TaskNamesRule.h"
#include "platform/scene/SceneManager.h"

namespace qf {

void registerStealthSceneRules(SceneManager& scenes) {
    scenes.addSceneRule(checkTaskGraph);
    scenes.addSceneRule(checkTaskNames);
    scenes.addSceneRule(checkHidingSight);
    // The manager is captured by reference, so the navigation settings are read when the rule
    // runs, and the manager must still exist then.
    scenes.addSceneRule([&scenes](const SceneObject& root, std::vector<SceneError>& errors) {
        walkTaskChain(root, scenes.project().navigation, errors);
    });
}

} // namespace qf
