/*
 * Sets an NPC up and starts the routines that drive it. Enabling resets state, gathers links to
 * the player and to the NPC's own components, then spawns; starting registers the NPC, links the
 * player again and rolls the spawn chance. Spawning picks one main behaviour: a hunter attacks, an
 * NPC with a usable route patrols, and the rest stand watch. Routines begin through one helper
 * that records them by name, so they can be asked after later. The aim and detection helpers at
 * the end work from the links made during set-up.
 */
#include "npc/AI.h"

#include "camera/CameraControl.h"
#include "npc/DamageReceiver.h"
#include "npc/NpcAttack.h"
#include "npc/NpcRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/math/FloatText.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/services/DebugDraw.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr float agentAcceleration = 60.0f;
constexpr float huntingAttackRange = 2048.0f;

} // namespace

float AI::now() const {
    return static_cast<float>(engine().clock().time());
}

void AI::onEnable() {
    resetForSetUp();
    addAudioSources();
    // The default must be in place before the Animator lookup, which goes through objectWithAnims.
    if (!objectWithAnims) objectWithAnims = &node();
    AnimatorComponent = objectWithAnims->object().component<Animator>();
    linkPlayer();
    linkOwnPieces();
    debugDraw_ = engine().findService<DebugDraw>();
    // Copied before SpawnNPC, which raises attackRange to 2048 for a hunter, so this holds the
    // range as it was before that change.
    attackRangeAmt = attackRange;
    setAnimState(0);
    // Comes last because SpawnNPC needs the agent and player links made above.
    if (!spawned) SpawnNPC();
}

void AI::resetForSetUp() {
    myTransform = &node();
    upVec = {0.0f, 1.0f, 0.0f};
    startPosition = node().position();
    timeout = 0.0f;
    // Far enough back that no hit counts as recent at time 0: noteDetection tests t < attackedTime
    // + 6, and 0 is not below -10.
    attackedTime = -16.0f;
    // A 4 s clip gives -8, two clip lengths before time zero. With no clip the field is left as it
    // was.
    if (!jokeFx.empty())
        jokePlaying = -2.0f * static_cast<float>(engine().service<AudioSystem>().clip(jokeFx).length);
    collisionState = false;
    searchMask = defaultSearchMask;
    // Room for what a step records, so that a steady patrol or chase allocates nothing.
    routines_.reserve(8);
    hits.reserve(16);
    rayHits_.reserve(16);
}

void AI::linkOwnPieces() {
    NPCAttackComponent = object().component<NpcAttack>();
    CharacterDamageComponent = object().component<DamageReceiver>();
    agent = object().component<NavAgent>();
    if (NavAgent* a = agent.get()) {
        a->speed = runSpeed;
        a->acceleration = agentAcceleration;
    }
    // Cleared first, so enabling the NPC again does not list its colliders twice.
    colliders.clear();
    for (Collider* c : object().componentsInChildren<Collider>(true)) colliders.push_back(c);
}

void AI::onStart() {
    NPCMgrObj = engine().findObject("NPC Manager");
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->component<NpcRegistry>() : nullptr;
    // Registration comes before the roll below, so an NPC about to be removed is in the registry
    // too.
    if (NpcRegistry* registry = NPCRegistryComponent.get()) registry->Npcs.push_back(this);
    // The player rig may have been switched off at set-up (the task manager switches it on as the
    // level starts), so the camera was out of reach then: take every player link again.
    linkPlayer();
    // With a chance of 0.3, a roll of 0.5 removes the NPC and a roll of 0.2 keeps it. leaving_
    // marks it at once for code that meets it before the removal takes effect.
    if (engine().random().value() > randomSpawnChance) {
        leaving_ = true;
        engine().destroy(object());
    }
}

// Runs on enable and again on start. Without a camera control it returns early and leaves the
// earlier links alone; otherwise it overwrites each of them, with null where a piece is absent.
void AI::linkPlayer() {
    SceneObject* camera = engine().mainCamera();
    const CameraControl* control = camera ? camera->component<CameraControl>() : nullptr;
    if (!control) return;
    playerObj = control->playerObj;
    SceneObject* player = playerObj.get();
    playerTransform = player ? &player->node() : nullptr;
    FPSWalker = player ? player->component<PlayerBodyController>() : nullptr;
    SceneObject* holder = control->weaponObj.get();
    if (!holder && player) {
        // The camera takes the holder from the vitals when it starts, which may come later.
        if (const PlayerVitals* vitals = player->component<PlayerVitals>()) holder = vitals->weaponObj.get();
    }
    PlayerWeaponsComponent = holder ? holder->componentInChildren<PlayerWeapons>(true) : nullptr;
}

void AI::addAudioSources() {
    footstepsFx = &addQuietSource(footStepVol);
    AudioSource& voice = addQuietSource(vocalVol);
    voice.category = AudioCategory::Voice; // his lines follow the player's voice volume
    vocalFx = &voice;
}

AudioSource& AI::addQuietSource(float volume) {
    auto& source = object().addComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.volume = volume;
    source.pitch = 1.0f;
    source.dopplerLevel = 0.0f;
    source.bypassEffects = true;
    source.bypassListenerEffects = true;
    source.bypassReverbZones = true;
    source.maxDistance = 10.0f;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.playOnAwake = false;
    return source;
}

// Stops whatever was running first, so a second call restarts the behaviour instead of running two
// copies of it.
void AI::SpawnNPC() {
    stopAllRoutines();
    routines_.clear();
    NavAgent* navAgent = agent.get();
    // Off the navmesh the NPC is left with no routines at all, since the old ones have been
    // stopped by now, and spawnTime keeps its earlier value.
    if (!navAgent || !navAgent->isOnNavMesh()) {
        engine().log().debug(
            "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
            "reposition NPC closer to navmesh.");
        return;
    }
    spawnTime = now();
    start("PlayFootSteps", PlayFootSteps());
    // Only a separate model node needs its own yaw routine; a model on the NPC's own node turns
    // with it.
    if (objectWithAnims.get() != &node()) start("UpdateModelYaw", UpdateModelYaw());
    if (huntPlayer) {
        factionNum = 2;
        // The target has to be set before AttackTarget starts, because that routine ends as soon
        // as it finds none.
        target = playerTransform;
        targetEyeHeight = playerAimHeight();
        lastVisibleTargetPosition = playerAimPoint();
        attackRange = huntingAttackRange;
        noteDetection();
        start("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        if (Node* player = playerTransform.get()) TravelToPoint(player->position());
        return;
    }
    if (spawnPatrolling()) return;
    TravelToPoint(startPosition);
    start("StandWatch", StandWatch());
}

// Returns false when the NPC cannot patrol, and SpawnNPC then sends it to startPosition to stand
// watch.
bool AI::spawnPatrolling() {
    const WaypointGroup* group = waypointGroup.get();
    if (standWatch || !group) return false;
    const int count = static_cast<int>(group->waypoints.size());
    // The index is 1-based: with 4 waypoints, 1 to 4 pass and 4 reads element 3. An empty group
    // fails for every value, since its count is 0.
    if (firstWaypoint < 1 || firstWaypoint > count) {
        engine().log().warning("npc: " + object().path() + " has firstWaypoint " +
                               std::to_string(firstWaypoint) + " outside its " + std::to_string(count) +
                               " waypoints of \"" + group->object().path() +
                               "\"; it stands watch at its post");
        return false;
    }
    Node* waypoint = group->waypoints[static_cast<std::size_t>(firstWaypoint - 1)].get();
    if (!waypoint) return false;
    curWayPoint = waypoint;
    speedAmt = runSpeed;
    // The first waypoint becomes the NPC's post in place of the position noted at set-up.
    startPosition = waypoint->position();
    TravelToPoint(startPosition);
    start("Patrol", Patrol());
    return true;
}

// Routines that isRoutineRunning must be able to find have to start here, because it searches only
// this list.
RoutineHandle AI::start(std::string_view name, Routine routine) {
    // Forget the ended ones first, so the list stays as short as what runs.
    const Scheduler& scheduler = engine().scheduler();
    std::erase_if(routines_, [&](const Started& r) { return !scheduler.isRunning(r.handle); });
    RoutineHandle handle = startRoutine(name, std::move(routine));
    routines_.push_back({name, handle});
    return handle;
}

bool AI::isRoutineRunning(const std::string& name) const {
    const Scheduler& scheduler = engine().scheduler();
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Started& r) { return r.name == name && scheduler.isRunning(r.handle); });
}

// The first call sets both flags; the next clears animInit and leaves animInitialized set, and
// later calls change nothing more. AttackTarget reads animInit to choose between a one-frame wait
// and a full step, so a second call within the same pass already brings back the full step.
void AI::InitializeAnim() {
    if (!animInit && !animInitialized) {
        animInit = true;
        animInitialized = true;
    } else {
        animInit = false;
    }
}

glm::vec3 AI::eyePoint() const {
    return node().position() + upVec * eyeHeight;
}

float AI::playerAimHeight() const {
    const PlayerBodyController* body = FPSWalker.get();
    return body && body->capsule.get() ? 0.25f * body->capsuleHeight : 0.0f;
}

// Without a player link the result is the world origin, which looks like a real point;
// noteDetection checks the link before using it.
glm::vec3 AI::playerAimPoint() const {
    const Node* player = playerTransform.get();
    return player ? player->position() + upVec * playerAimHeight() : glm::vec3(0.0f);
}

Node* AI::leanPoint() const {
    const PlayerBodyController* body = FPSWalker.get();
    SceneObject* lean = body ? body->leanPoint.get() : nullptr;
    return lean ? &lean->node() : nullptr;
}

PlayerVitals* AI::playerVitals() const {
    SceneObject* player = playerObj.get();
    return player ? player->component<PlayerVitals>() : nullptr;
}

// Keeps one cause, tested in order: hunting outranks a heard shot, which outranks a recent hit,
// and sight is what remains. If the player hit the NPC at t = 10 and no shot was heard, finding
// him at 15 gives Hurt and at 17 gives Saw. When the target is not the player, or no player is
// linked, lastDetection stays as it was.
void AI::noteDetection() {
    if (!huntPlayer && !targetIsPlayer() && !targetIsLeanPoint()) return;
    const Node* player = playerTransform.get();
    if (!player) return;
    Detection d;
    const float t = now();
    if (huntPlayer)
        d.sense = Detection::Sense::Hunted;
    else if (heardPlayer)
        d.sense = Detection::Sense::HeardShot;
    else if (playerAttacked && t < attackedTime + 6.0f)
        d.sense = Detection::Sense::Hurt;
    else
        d.sense = Detection::Sense::Saw;
    // Measured from the NPC's eye to the player's aim point, not between their feet.
    d.distance = glm::distance(eyePoint(), playerAimPoint());
    d.playerPosition = player->position();
    d.npcPosition = node().position();
    d.time = t;
    lastDetection = d;
}

void AI::setAnimState(int state) {
    if (Animator* animator = AnimatorComponent.get()) animator->setInteger("AnimState", state);
}

} // namespace qf
