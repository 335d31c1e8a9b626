/*
 * Keeps one weapon object of a list active and times the off-hand throw. onStart fills an empty
 * list from the children and draws the first weapon through SelectWeapon(), which equip() also
 * uses once a weapon is current. A currentWeapon of -1 means nothing is drawn yet. onUpdate ends a
 * finished throw and turns a grenade press into a new one.
 */
#include "platform/kit/PlayerWeapons.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/WeaponBehaviour.h"

#include <string>

namespace qf {

void PlayerWeapons::describe(TypeInfo<PlayerWeapons>& t) {
    using P = PlayerWeapons;
    t.field("weaponOrder", &P::weaponOrder).field("firstWeapon", &P::firstWeapon);
    t.field("offhandThrowTime", &P::offhandThrowTime);
    t.field("currentWeapon", &P::currentWeapon).field("switchTime", &P::switchTime);
    t.field("offhandThrowActive", &P::offhandThrowActive).field("offhandThrowStart", &P::offhandThrowStart);
    t.field("input", &P::input);
    t.handler("SelectWeapon", &P::SelectWeapon);
    t.handler("equip", &P::equip);
    t.handler("StartOffhandThrow", &P::StartOffhandThrow);
}

WeaponBehaviour* PlayerWeapons::CurrentWeaponBehaviour() const {
    // Covers -1 as well as an index past the end, since currentWeapon is a public field. The
    // result can still be null when the listed reference is empty.
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[static_cast<std::size_t>(currentWeapon)].get();
}

void PlayerWeapons::collectChildren() {
    for (const auto& child : object().children())
        if (auto* weapon = child->component<WeaponBehaviour>()) weaponOrder.emplace_back(weapon);
}

void PlayerWeapons::onStart() {
    if (!input) input = object().componentInParent<PlayerInputController>();
    if (!input) input = engine().findComponent<PlayerInputController>();
    if (weaponOrder.empty()) collectChildren();
    if (weaponOrder.empty()) return;
    int first = firstWeapon;
    if (first < 0 || first >= static_cast<int>(weaponOrder.size())) {
        engine().log().warning("weapons on \"" + object().path() + "\": firstWeapon " +
                               std::to_string(first) + " is not in weaponOrder (" +
                               std::to_string(weaponOrder.size()) + " weapons); drawing weapon 0");
        first = 0;
    }
    // SelectWeapon() returns early for the current index, so without this a scene with both values
    // at 1 would leave the objects' active states untouched.
    currentWeapon = -1; // draw it even when the scene names it current already
    SelectWeapon(first);
}

void PlayerWeapons::SelectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || index == currentWeapon) return;
    currentWeapon = index;
    switchTime = static_cast<float>(engine().clock().time());
    for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
        // An empty reference is skipped but still counts, so the numbers keep matching
        // weaponOrder.
        if (WeaponBehaviour* weapon = weaponOrder[i].get())
            weapon->object().setActive(static_cast<int>(i) == index);
    }
}

void PlayerWeapons::equip(int index) {
    firstWeapon = index;
    // In this case the index goes unchecked here; onStart tests its range and falls back to weapon
    // 0.
    if (currentWeapon < 0) return; // not started: onStart draws it
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) {
        engine().log().warning("weapons on \"" + object().path() + "\": no weapon " + std::to_string(index) +
                               " to equip (" + std::to_string(weaponOrder.size()) + " weapons)");
        return;
    }
    SelectWeapon(index);
}

void PlayerWeapons::StartOffhandThrow() {
    // A throw under way is not restarted, so its start time and end stay fixed.
    if (offhandThrowActive) return;
    offhandThrowActive = true;
    offhandThrowStart = static_cast<float>(engine().clock().time());
}

void PlayerWeapons::onUpdate() {
    if (engine().clock().deltaTime() <= 0.0) return;
    const float now = static_cast<float>(engine().clock().time());
    // Checked before the input, so a press in the frame a throw ends can start the next. A throw
    // begun at 10.0 with 0.8 s ends in the first update at or after 10.8.
    if (offhandThrowActive && now >= offhandThrowStart + offhandThrowTime) offhandThrowActive = false;
    if (PlayerInputController* in = input.get()) {
        in->poll();
        // grenadeHold stays true while held, so it is compared with the last update's value. A
        // press during a throw is used up: the button must be let go and pressed again.
        if (in->grenadeHold && !grenadeHeld_) StartOffhandThrow(); // one throw per press
        grenadeHeld_ = in->grenadeHold;
    }
}

} // namespace qf
