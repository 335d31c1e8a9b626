/*
 * Sets the time scale, then has the engine call nextLevel after the delay, which asks the scene
 * manager to load the scene at index 1.
 */
#include "levels/LoadLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"

namespace qf {

void LoadLevel::describe(TypeInfo<LoadLevel>& t) {
    t.field("Delay", &LoadLevel::Delay);
    t.handler("nextLevel", &LoadLevel::nextLevel);
}

void LoadLevel::onStart() {
    engine().clock().setTimeScale(1.0);
    invoke(&LoadLevel::nextLevel, Delay);
}

void LoadLevel::nextLevel() {
    engine().service<SceneManager>().load(1);
}

} // namespace qf
