#include "app/EngineAssembly.h"

#include "app/Registration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"

#include <memory>

namespace qf {

void installGame(Engine& engine) {
    // Added in frame order; they go in the reverse order when the engine does.
    auto& scenes = engine.addService(std::make_unique<SceneManager>(engine),
                                     {FrameStage::FrameStart, FrameStage::EndOfFrame});
    engine.addService(std::make_unique<EventSystem>(engine), {FrameStage::Input});
    auto& physics = engine.addService(std::make_unique<PhysicsWorld>(engine), {FrameStage::FixedStep});
    engine.addService(std::make_unique<AudioSystem>(engine.config().assetsDir, engine.log()));
    engine.addService(std::make_unique<AnimationSystem>(engine.config().assetsDir, engine.log()),
                      {FrameStage::Animate});
    scenes.onProjectLoaded(
        [&physics](const ProjectSettings& project) { physics.setCollisionMatrix(project.collisionMatrix); });
    registerAllComponents(engine.types());
    registerAllSceneRules(scenes);
}

} // namespace qf
