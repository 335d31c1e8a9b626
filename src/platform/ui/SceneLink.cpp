/*
 * Gives scene data two LoadScene handlers under one name, one taking a scene name and one a build
 * index, and passes either on to the engine's SceneManager.
 */
#include "platform/ui/SceneLink.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"

namespace qf {

void SceneLink::describe(TypeInfo<SceneLink>& t) {
    // LoadScene is overloaded, so the cast picks which overload's address is taken.
    t.handler("LoadScene", static_cast<void (SceneLink::*)(const std::string&)>(&SceneLink::LoadScene));
    t.handler("LoadScene", static_cast<void (SceneLink::*)(int)>(&SceneLink::LoadScene));
}

void SceneLink::LoadScene(const std::string& sceneName) {
    engine().service<SceneManager>().load(sceneName);
}

void SceneLink::LoadScene(int buildIndex) {
    engine().service<SceneManager>().load(buildIndex);
}

} // namespace qf
