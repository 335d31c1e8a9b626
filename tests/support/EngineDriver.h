#pragma once
// EngineDriver: an engine with the game installed and what tests do to it, written once: build a
// scene in code and bring it to life the way the scene loader does (build first, then install), run
// frames, and press the player's buttons and axes. Fixtures derive from it.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace qf::test {

class EngineDriver {
public:
    explicit EngineDriver(EngineConfig config = {.echoLog = false}, double frameTime = 1.0 / 60.0)
        : engine(std::move(config)), frameTime_(frameTime) {}

    /// A container to build a scene in; nothing below it runs until install().
    SceneObject& building() {
        if (!pending_) pending_ = engine.makeContainer("test-scene");
        return *pending_;
    }
    SceneObject& make(std::string name, SceneObject* parent = nullptr) {
        return engine.createObject(std::move(name), parent ? parent : &building());
    }
    void install() {
        building();
        engine.installScene(std::move(pending_));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(frameTime_);
    }
    void frames(int count, double dt) {
        for (int i = 0; i < count; ++i) engine.runFrame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / frameTime_ + 0.5)); }

    /// Down for one frame, up before the next: the press edge shows in that frame.
    void tap(std::string_view button) {
        engine.input().setButton(button, true);
        frames(1);
        engine.input().setButton(button, false);
    }
    void hold(std::string_view button, bool held = true) { engine.input().setButton(button, held); }
    void axis(std::string_view name, float value) { engine.input().setAxis(name, value); }

    GameEngine engine;

private:
    double frameTime_;
    std::unique_ptr<SceneObject> pending_; ///< after the engine: it goes first
};

} // namespace qf::test
