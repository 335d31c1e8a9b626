#pragma once
// SceneLink: a button's way to another scene. A binding calls LoadScene with the scene's
// build-list name (or build index); the switch happens at the end of the frame, as any plain load.
//
//   {"target": {"path": "MenuManager", "type": "SceneLink"}, "handler": "LoadScene", "argument": "Packages"}

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class SceneLink : public Component {
public:
    static void describe(TypeInfo<SceneLink>& t);

    void LoadScene(const std::string& sceneName);
    void LoadScene(int buildIndex);
};

} // namespace qf
