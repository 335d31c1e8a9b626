#pragma once
// MainMenuButton: the main menu's buttons that open its small popups.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class MainMenuButton : public Component {
public:
    Ref<SceneObject> popupMoreGame;
    Ref<SceneObject> popupPrivcyPolicy;
    Ref<SceneObject> popupFacebook;
    Ref<SceneObject> popupFreeCash;
    Ref<SceneObject> popupExit;

    static void describe(TypeInfo<MainMenuButton>& t);

    void OnClickExit();
    void OnClickRateus();
    void OnClickMoreGames();
    void OnClickPrivcyPolicy();
    void OnclickFacebook();
    void OnClickbtnFreeCash();
};

} // namespace qf
