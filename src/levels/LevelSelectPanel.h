#pragma once
// LevelSelectPanel: the panel of level-selection buttons, shown and closed by the menu's buttons.
// It keeps the first level playable: a fresh store (a first run, or one wiped by a completed game
// or a new game) has no unlock status for any level, and the first level is always open, so its
// status is written when missing, each time the panel shows and before its buttons read it.
//
//   MainMenu/LevelSelection: LevelSelectPanel, ... LevelSelection buttons below

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class LevelSelectPanel : public Component {
public:
    static void describe(TypeInfo<LevelSelectPanel>& t);

    void onEnable() override;

    void Show();
    void Close();
};

} // namespace qf
