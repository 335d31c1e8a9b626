#pragma once
// FirstLevelOpen: keeps the first level playable on the level-selection panel. A fresh store (a
// first run, or one wiped by a completed game or a new game) has no unlock status for any level;
// the first level is always open, so it is written when missing, before the buttons read it.
//
//   LevelSelect: FirstLevelOpen, ... its buttons below

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class FirstLevelOpen : public Component {
public:
    static void describe(TypeInfo<FirstLevelOpen>& t);

    void onCreate() override;
    void onEnable() override;
};

} // namespace qf
