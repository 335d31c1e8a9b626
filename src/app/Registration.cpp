/*
 * Fills the caller's type registry with component types and the caller's scene manager with the
 * game's scene rules. Nothing is kept here: both functions pass their argument to one registrar
 * after another in a fixed order, and for components the platform's folders come before the
 * game's. The lists are written by hand, so a new registrar takes effect only once it is both
 * included and called here.
 */
#include "app/Registration.h"

#include "app/stealth/StealthSceneRules.h"
#include "camera/CameraComponents.h"
#include "camera/CameraSceneRules.h"
#include "economy/EconomyComponents.h"
#include "hud/HudComponents.h"
#include "levels/LevelsComponents.h"
#include "npc/NpcComponents.h"
#include "npc/NpcSceneRules.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "tasks/TaskSceneRules.h"
#include "tasks/TasksComponents.h"
#include "ui/MenusComponents.h"
#include "ui/UiHelperComponents.h"

namespace qf {

void registerAllComponents(TypeRegistry& types) {
    registerUiComponents(types);
    registerRenderComponents(types);
    registerAudioComponents(types);
    registerPhysicsComponents(types);
    registerNavigationComponents(types);
    registerAnimationComponents(types);
    registerKitComponents(types);
    registerCameraComponents(types);
    registerTasksComponents(types);
    registerNpcComponents(types);
    registerEconomyComponents(types);
    registerLevelsComponents(types);
    registerMenusComponents(types);
    registerUiHelperComponents(types);
    registerHudComponents(types);
}

} // namespace qf

namespace qf {

// These lines do not pair up with the component list: the stealth rules have no component
// registrar above.
void registerAllSceneRules(SceneManager& scenes) {
    registerTasksSceneRules(scenes);
    registerCameraSceneRules(scenes);
    registerNpcSceneRules(scenes);
    registerStealthSceneRules(scenes);
}

} // namespace qf
