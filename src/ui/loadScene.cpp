#include "ui/loadScene.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"

namespace qf {

void loadScene::describe(TypeInfo<loadScene>&) {}

void loadScene::onStart() {
    // A previous scene may have left the game paused; the wait below counts game time.
    engine().clock().setTimeScale(1.0);
    startRoutine("toMainMenu", toMainMenu());
}

Routine loadScene::toMainMenu() {
    co_await waitSeconds(2.0);
    engine().log().debug("hello");
    engine().service<SceneManager>().load("Main");
}

} // namespace qf
