#pragma once
// EngineService: the one way a service (physics, scenes, UI events, navigation, animation, ...)
// joins the engine. The app adds each service once, right after making the engine, with the frame
// stages it runs at; the engine calls it there and at the three moments of a scene's life. The
// engine itself knows no service by name (docs/lifecycle.md has the frame order).
//
//   engine.addService(std::make_unique<PhysicsWorld>(engine), {FrameStage::FixedStep});
//   engine.service<PhysicsWorld>().raycastAll(...);

namespace qf {

class SceneObject;

/// The places of the frame where services run, in frame order.
enum class FrameStage {
    FrameStart, ///< after the clock: background scene load progress
    Input,      ///< after the input edges: UI events, whose button handlers run here
    FixedStep,  ///< once per fixed physics step (dt is the fixed step)
    Navigate,   ///< after routine steps: navigation agents move
    Animate,    ///< after navigation: animators advance
    DebugDraw,  ///< after onLateUpdate: debug drawing is recorded
    EndOfFrame, ///< after destroys: a pending scene switch
};
inline constexpr int frameStageCount = 7;

class EngineService {
public:
    virtual ~EngineService() = default;

    /// A new scene's objects are built and every field set; nothing of it is live yet and the old
    /// scene is still loaded.
    virtual void onSceneBuilt(SceneObject& /*newRoot*/) {}
    /// The old scene's onDisable and onDestroy hooks have run; its objects are still reachable.
    virtual void onSceneTornDown(SceneObject& /*oldRoot*/) {}
    /// The new scene is installed and live, before its first onCreate.
    virtual void onBeforeFirstCreate(SceneObject& /*newRoot*/) {}
    /// At each stage the service was added with; dt is the scaled frame time, or the fixed step.
    virtual void onFrame(FrameStage /*stage*/, double /*dt*/) {}

protected:
    EngineService() = default;
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;
};

} // namespace qf
