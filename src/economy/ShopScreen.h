#pragma once
// ShopScreen: opens and closes the weapon shop's screen from the main menu. The shop itself
// (WeaponSelection) lives on an object that stays active, so its first-run set-up runs when the
// menu loads, before the player ever opens the screen or starts a level. The shop's guns are models
// in the 3D view behind the menu, which any UI in front of them would hide, so the menu's own
// elements there (`covered`) are put away while the screen is open and come back when it closes.
//
//   Menu/Shop: WeaponSelection {...}, ShopScreen { screen Menu/Shop/Screen, covered [Menu/Chest] }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class ShopScreen : public Component {
public:
    Ref<SceneObject> screen;
    std::vector<Ref<SceneObject>> covered;

    static void describe(TypeInfo<ShopScreen>& t);

    void Open();
    void Close();

private:
    void showScreen(bool open);
};

} // namespace qf
