#pragma once
// MainUIController: the main menu's play, new-game and exit buttons and its page links. Play
// enters the level through the loading overlay, keeping the stored progress.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class MainUIController : public Component {
public:
    Ref<SceneObject> loading; ///< the loading overlay, with its Loading
    Ref<SceneObject> quitDialog;
    Ref<SceneObject> popupResetGame; ///< the new-game confirmation, with its ResetPopup

    static void describe(TypeInfo<MainUIController>& t);

    void onCreate() override;

    void OnClickPlay();
    void OnClickNewGame();
    void OnClickExit();
    void OnClickYes();
    void OnClickNo();
    void objectDeactive(Ref<SceneObject> dialog);
    void OnRateUs();
    void OnMoreGames();
    void OnClickPrivacyPolicy();
};

} // namespace qf
