#pragma once
// The player rig of PlayerRigFixture.h with the weapon side of the kit added, and no camera
// controller: the look pivot carries the camera animation carrier and a "MainCamera" (the eye the
// weapons shoot from), the camera a weapon holder with the sway and the weapon set, and the holder
// two weapons, a pistol (weapon 0) and a bat (weapon 1, a melee weapon). The player carries the
// vitals and the aim and bob component.
//
//   WeaponRig rig;
//   rig.buildWeaponRig();
//   rig.install();

#include "PlayerRigFixture.h"

#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"

namespace qf::test {

class WeaponRig : public PlayerRig {
public:
    using PlayerRig::PlayerRig;
    void buildWeaponRig(glm::vec3 feet = {0.0f, 0.0f, 0.0f}) {
        buildRig(feet);
        vitals = &player->addComponent<PlayerVitals>();
        bob = &player->addComponent<AimAndBob>();
        SceneObject& pivot = look->object();
        carrier = &pivot.addComponent<CameraAnimationCarrier>();
        eye = &make("MainCamera", &pivot);
        eye->tag = "MainCamera";
        holder = &make("WeaponHolder", eye);
        sway = &holder->addComponent<WeaponSway>();
        weapons = &holder->addComponent<PlayerWeapons>();
        pistol = &make("Pistol", holder).addComponent<WeaponBehaviour>();
        bat = &make("Bat", holder).addComponent<WeaponBehaviour>();
        bat->range = 1.6f;
        bat->meleeSwingDelay = 0.25f;
        bat->canAim = false;
        vitals->weaponObj = holder;
    }

    float now() { return static_cast<float>(engine.clock().time()); }

    PlayerVitals* vitals = nullptr;
    AimAndBob* bob = nullptr;
    CameraAnimationCarrier* carrier = nullptr;
    SceneObject* eye = nullptr;
    SceneObject* holder = nullptr;
    WeaponSway* sway = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehaviour* pistol = nullptr;
    WeaponBehaviour* bat = nullptr;
};

} // namespace qf::test
