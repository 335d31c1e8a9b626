#pragma once
// WeaponBehaviour: one weapon of the player's weapon set (PlayerWeapons), on the weapon's own
// object below the weapon holder. Only the current weapon's object is active, so only it fires.
// On "Fire" (pressed, or held for an automatic weapon) a ready weapon shoots: a ray from the main
// camera along its view, `range` long, damages the first thing it meets that is not the player,
// through the kit's Damageable interface (a gun with `spread` strays up to that many degrees from
// the centre of the view, and fires `pellets` rays at once, each with the full damage); a melee weapon
// (meleeSwingDelay above 0) swings and lands the same ray after the delay. Each shot kicks the look up
// (recoil), plays the object's AudioSource and notes shootStartTime, which the neighbour listens for unless
// silentShots is set.
//
//   Pistol: WeaponBehaviour { damage 25, range 60, shotInterval 0.3, readyTime 0.5 }
//   Bat:    WeaponBehaviour { damage 40, range 1.6, meleeSwingDelay 0.25, canAim false }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace qf {

class PlayerInputController;
class PlayerLookController;
class PlayerVitals;
class PlayerWeapons;

class WeaponBehaviour : public Component {
public:
    float damage = 25.0f;           ///< health points per hit
    float range = 100.0f;           ///< m
    float spread = 0.0f;            ///< degrees, at most, a shot strays from the view's centre
    int pellets = 1;                ///< rays per shot, each straying on its own
    float shotInterval = 0.25f;     ///< s between shots (or swings)
    bool automatic = false;         ///< keeps firing while "Fire" is held
    int hitMask = -1;               ///< layer bits the shot can hit
    float recoilUp = 1.5f;          ///< degrees the view kicks up per shot
    float recoilSide = 0.5f;        ///< degrees, at most, the view kicks sideways (either way)
    float readyTime = 0.5f;         ///< s after being drawn before it fires or aims
    float meleeSwingDelay = 0.0f;   ///< s from the swing to the hit; 0 for a gun
    bool canAim = true;             ///< aiming down the sights is possible
    bool zoomToFirstPerson = false; ///< aiming with it switches a third-person view to first person
    bool silentShots = false;       ///< the neighbour does not hear its shots

    // State.
    float shootStartTime = -1000.0f; ///< game time of the last shot or swing (-1000: never)
    float releaseTime = 0.0f;        ///< game time "Fire" was last let go

    static void describe(TypeInfo<WeaponBehaviour>& t);

    /// Pulls the trigger once, input or not; returns whether it fired (ready, not between shots).
    bool Fire();
    /// Ready: drawn at least readyTime ago and no off-hand throw under way.
    bool isReady() const;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void land();
    void landRay(glm::vec3 direction);
    glm::vec3 strayed(const Node& aim);
    void kick();

    Ref<PlayerWeapons> weapons_;
    Ref<PlayerInputController> input_;
    Ref<PlayerLookController> look_;
    Ref<PlayerVitals> vitals_;
    bool fireHeld_ = false;
    bool swingPending_ = false;
    float swingDue_ = 0.0f;
    std::vector<RaycastHit> hits_;
};

} // namespace qf
