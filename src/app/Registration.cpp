#include "app/Registration.h"

#include "camera/CameraComponents.h"
#include "camera/CameraSceneRules.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "tasks/TaskSceneRules.h"
#include "tasks/TasksComponents.h"

namespace qf {

void registerAllComponents(TypeRegistry& types) {
    registerUiComponents(types);
    registerRenderComponents(types);
    registerAudioComponents(types);
    registerPhysicsComponents(types);
    registerAnimationComponents(types);
    registerKitComponents(types);
    registerCameraComponents(types);
    registerTasksComponents(types);
}

} // namespace qf

namespace qf {

void registerAllSceneRules(SceneManager& scenes) {
    registerTasksSceneRules(scenes);
    registerCameraSceneRules(scenes);
}

} // namespace qf
