#pragma once
// Small helpers for engine tests: a fresh engine with a quiet log, and a way to build a scene in
// code and bring it to life the way the scene loader does (build first, then install).

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qf::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(EngineConfig{.echoLog = false}) {}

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
    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine.runFrame(dt);
    }

    Engine engine;

private:
    std::unique_ptr<SceneObject> pending_;
};

} // namespace qf::test
