#pragma once
// A small engine with one Animator on an object ("Figure") and helpers to give it a controller
// written inline and to run it on by whole frames.

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace qf::test {

inline std::shared_ptr<const AnimatorController> controllerFrom(const std::string& json) {
    ControllerRead read = parseAnimatorController(nlohmann::json::parse(json), "test.json");
    for (const SceneError& e : read.errors) ADD_FAILURE() << e.text();
    return read.controller;
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        registerAnimationComponents(engine.types());
        figure = &make("Figure");
        animator = &figure->addComponent<Animator>();
    }

    /// Runs the animator on by `count` frames of `dt` without running the rest of the engine.
    void step(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) animator->advance(dt);
    }

    SceneObject* figure = nullptr;
    Animator* animator = nullptr;
};

} // namespace qf::test
