/*
 * Turns fire input into damage for one weapon. On each unpaused frame onUpdate polls the input,
 * lands a melee swing that has come due and then may call Fire, which checks readiness and the
 * shot interval, stamps the time, kicks, and either lands at once or leaves the swing pending for
 * a later frame. Landing casts one ray per pellet from the main camera, or from the weapon's own
 * node when there is none. The collaborators are looked up once in onStart, and the code works
 * around each of them being absent.
 */
#include "platform/kit/WeaponBehaviour.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/Damageable.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

void WeaponBehaviour::describe(TypeInfo<WeaponBehaviour>& t) {
    using W = WeaponBehaviour;
    t.field("damage", &W::damage).field("range", &W::range).field("shotInterval", &W::shotInterval);
    t.field("spread", &W::spread).field("pellets", &W::pellets);
    t.field("automatic", &W::automatic).field("hitMask", &W::hitMask);
    t.field("recoilUp", &W::recoilUp).field("recoilSide", &W::recoilSide);
    t.field("readyTime", &W::readyTime).field("meleeSwingDelay", &W::meleeSwingDelay);
    t.field("canAim", &W::canAim).field("zoomToFirstPerson", &W::zoomToFirstPerson);
    t.field("silentShots", &W::silentShots);
    t.field("shootStartTime", &W::shootStartTime).field("releaseTime", &W::releaseTime);
    t.handler("Fire", &W::Fire);
}

void WeaponBehaviour::onStart() {
    weapons_ = object().componentInParent<PlayerWeapons>();
    // The vitals are resolved before the input because the input's fallback looks on the vitals'
    // object.
    vitals_ = object().componentInParent<PlayerVitals>();
    if (!vitals_) vitals_ = engine().findComponent<PlayerVitals>();
    input_ = object().componentInParent<PlayerInputController>();
    if (!input_ && vitals_) input_ = vitals_->object().component<PlayerInputController>();
    look_ = object().componentInParent<PlayerLookController>();
    if (!look_) look_ = engine().findComponent<PlayerLookController>();
}

bool WeaponBehaviour::isReady() const {
    const PlayerWeapons* set = weapons_.get();
    if (!set) return true;
    const float now = static_cast<float>(engine().clock().time());
    // With switchTime 10 and readyTime 0.5 the weapon is ready from 10.5 on, provided no off-hand
    // throw is active.
    return now >= set->switchTime + readyTime && !set->offhandThrowActive;
}

void WeaponBehaviour::onUpdate() {
    Clock& clock = engine().clock();
    if (clock.deltaTime() <= 0.0) return; // paused: presses made now are not acted on
    const float now = static_cast<float>(clock.time());
    PlayerInputController* in = input_.get();
    if (in) in->poll();
    const bool held = in && in->fireHold;
    // Only the frame on which the hold ends stamps the release. onDisable clears fireHeld_, so
    // putting the weapon away with the button down records none.
    if (fireHeld_ && !held) releaseTime = now;
    fireHeld_ = held;
    // A due swing lands before new input is handled: it clears swingPending_, which would
    // otherwise make Fire refuse a press on this same frame.
    if (swingPending_ && now >= swingDue_) land();
    if (in && (in->firePress || (automatic && held))) Fire();
}

void WeaponBehaviour::onDisable() {
    // Put away mid-swing: the swing does not land later from the holster.
    swingPending_ = false;
    fireHeld_ = false;
}

bool WeaponBehaviour::Fire() {
    const float now = static_cast<float>(engine().clock().time());
    // With shotInterval 0.3, a shot at 2.0 blocks the next until 2.3. The initial -1000 lets the
    // first shot through at time 0.
    if (!isReady() || swingPending_ || now < shootStartTime + shotInterval) return false;
    shootStartTime = now;
    kick();
    if (meleeSwingDelay > 0.0f) {
        swingPending_ = true;
        swingDue_ = now + meleeSwingDelay;
    } else {
        land();
    }
    return true;
}

void WeaponBehaviour::kick() {
    if (PlayerLookController* look = look_.get()) {
        const float side = recoilSide > 0.0f ? engine().random().range(-recoilSide, recoilSide) : 0.0f;
        look->addRecoil(recoilUp, side);
    }
    if (auto* sound = object().component<AudioSource>()) sound->Play();
}

void WeaponBehaviour::land() {
    swingPending_ = false;
    const SceneObject* camera = engine().mainCamera();
    const Node& aim = camera ? camera->node() : node();
    // A pellet count of zero or less still casts one ray, and each ray draws its own stray.
    for (int i = 0; i < std::max(pellets, 1); ++i) landRay(strayed(aim));
}

glm::vec3 WeaponBehaviour::strayed(const Node& aim) {
    if (spread <= 0.0f) return aim.forward();
    // sqrt spreads the rays evenly over the cone's disc instead of bunching them at its centre.
    Random& random = engine().random();
    // The tangent turns the cone's half-angle into a disc radius one unit ahead: a spread of 10
    // degrees gives at most 0.176, and a random value of 0.25 gives half of that, 0.088.
    const float off = std::tan(glm::radians(spread)) * std::sqrt(random.value());
    const float around = random.range(0.0f, glm::two_pi<float>());
    return glm::normalize(aim.forward() +
                          off * (std::cos(around) * aim.right() + std::sin(around) * aim.up()));
}

void WeaponBehaviour::landRay(glm::vec3 direction) {
    const SceneObject* camera = engine().mainCamera();
    const Node& aim = camera ? camera->node() : node();
    // The default mask of -1 converts to all 32 bits set, so it excludes no layer.
    engine().service<PhysicsWorld>().raycastAll(hits_, aim.position(), direction, range,
                                                static_cast<std::uint32_t>(hitMask), QueryTriggers::Ignore);
    const PlayerVitals* player = vitals_.get();
    for (const RaycastHit& hit : hits_) {
        if (player && hit.node && hit.node->belongsTo(player->node())) continue; // not the shooter
        // The collider may sit on a child of the object that takes damage, so the search goes up
        // through the parents. The first hit outside the player ends the ray even if nothing there
        // is Damageable, so a plain wall stops the shot.
        auto* target = hit.object ? hit.object->componentInParent<Damageable>() : nullptr;
        engine().log().debug("weapon: " + object().name + " hit " + (hit.object ? hit.object->path() : ""));
        DamageInfo from;
        if (player) from.attacker = &player->object();
        if (target) target->ApplyDamageFrom(damage, from);
        return;
    }
}

} // namespace qf
