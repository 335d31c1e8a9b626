/*
 * Adds the engine's services with the frame stages they run in, then connects them to the project
 * settings and registers component types and scene rules. It must run once on a new engine, before
 * a project or scene is loaded: the hooks have to be in place when the settings arrive, and a
 * scene can only be built from types already registered.
 */
#include "app/EngineAssembly.h"

#include "app/Registration.h"
#include "hud/Captions.h"
#include "platform/ads/AdsNetwork.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/packages/PackageDownloader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/DebugDraw.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "ui/MenusComponents.h"

#include <memory>

namespace qf {

void installGame(Engine& engine) {
    // Added in frame order; they go in the reverse order when the engine does.
    engine.addService(std::make_unique<DebugDraw>(&engine.app()), {FrameStage::FrameStart});
    // The reference is kept for the hooks and scene rules below; the engine owns the service.
    auto& scenes = engine.addService(std::make_unique<SceneManager>(engine),
                                     {FrameStage::FrameStart, FrameStage::EndOfFrame});
    engine.addService(std::make_unique<PackageDownloader>(engine, engine.config().packageCacheDir),
                      {FrameStage::FrameStart});
    engine.addService(std::make_unique<EventSystem>(engine), {FrameStage::Input});
    auto& physics = engine.addService(std::make_unique<PhysicsWorld>(engine), {FrameStage::FixedStep});
    auto& navigation = engine.addService(std::make_unique<NavigationWorld>(engine),
                                         {FrameStage::Navigate, FrameStage::DebugDraw});
    // Given no frame stage, unlike most of its neighbours.
    engine.addService(std::make_unique<AudioSystem>(engine.config().assetsDir, engine.log()));
    engine.addService(std::make_unique<AnimationSystem>(engine.config().assetsDir, engine.log()),
                      {FrameStage::Animate});
    engine.addService(std::make_unique<AdsNetwork>(engine), {FrameStage::Input});
    addMenusServices(engine);
    engine.addService(std::make_unique<Captions>(engine));
    engine.addService(std::make_unique<TweenSystem>(engine), {FrameStage::Tween});
    // Physics and navigation get their settings only through this hook, not when they are made. It
    // holds references to services that are destroyed before SceneManager, so it must not be
    // called during teardown.
    scenes.onProjectLoaded([&physics, &navigation](const ProjectSettings& project) {
        physics.setCollisionMatrix(project.collisionMatrix);
        navigation.setSettings(project.navigation);
    });
    scenes.onProjectLoaded(
        [&engine](const ProjectSettings& project) { engine.app().setLinks(project.links); });
    registerAllComponents(engine.types());
    registerAllSceneRules(scenes);
}

} // namespace qf
