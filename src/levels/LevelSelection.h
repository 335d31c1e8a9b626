#pragma once
// LevelSelection: one button of the level-selection panel. It shows its level's number and,
// from the stored progress, one of three looks, recomputed each time the button is enabled:
// locked (lock shown, button off), open (no stars, "--:--"), completed (best time, k stars).
// Pressing an open level's button stores it as the current level and loads "Gameplay", whose
// level controller sets that level up.
//
//   Level2: UiButton, LevelSelection { levelNo 1, levelTxt .../Number, levelLock .../Lock, star [...] }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class UiButton;
class UiText;

class LevelSelection : public Component {
public:
    int levelNo = 0; ///< 0-based
    Ref<UiText> levelTxt;
    Ref<SceneObject> levelLock;
    Ref<SceneObject> starPanel;
    std::vector<Ref<SceneObject>> star;
    Ref<UiText> levelTimeText;
    Ref<UiButton> levelButton; ///< the button on this object, taken at creation

    static void describe(TypeInfo<LevelSelection>& t);

    void onCreate() override;
    void onStart() override;
    void onEnable() override;

    void loadLevel();

private:
    void showStatus();
};

} // namespace qf
