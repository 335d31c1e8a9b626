#pragma once
// AI: the NPC agent. One sits on each computer-controlled character (the neighbour) beside a
// NavAgent, an NpcAttack and a DamageReceiver; the animated model is the same object or a child
// (`objectWithAnims`). Enabling it runs the set-up (links to the player rig through the main
// camera's CameraControl, two audio sources, the agent's speed) and spawns it unless an NpcSpawner
// made it; starting it registers it with the NpcRegistry on "NPC Manager" and rolls
// `randomSpawnChance`. `SpawnNPC` restarts its routines hunting, patrolling or watching.
//
// The senses (`CanSeeTarget`, `SearchTarget`) live in AISenses.cpp, the movement primitives in
// AIMovement.cpp, the routines in AIRoutines.cpp. Field names are the design's, letter for letter;
// docs/npc.md explains them to a level author.

#include "npc/Detection.h"
#include "npc/SightHit.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Animator;
class AudioSource;
class Collider;
class DamageReceiver;
class DebugDraw;
class NavAgent;
class NpcAttack;
class NpcRegistry;
class NpcSpawner;
class PlayerBodyController;
class PlayerVitals;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehaviour;

class AI : public Component {
public:
    /// Layers 0, 10, 11, 13 and 20: what the sight ray tests.
    static constexpr int defaultSearchMask = 1059841;
    /// Seconds between the steps of the behaviour routines.
    static constexpr float stepPeriod = 0.3f;

    // Links, filled in at set-up.
    bool spawned = false; ///< made by an NpcSpawner: not spawned again on enable
    Ref<SceneObject> playerObj;
    Ref<Node> playerTransform;
    Ref<SceneObject> NPCMgrObj; ///< the object named "NPC Manager"
    Ref<PlayerBodyController> FPSWalker;
    Ref<NpcAttack> NPCAttackComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehaviour> WeaponBehaviorComponent; ///< the player's current weapon, refreshed by hearing
    Ref<DamageReceiver> CharacterDamageComponent;
    Ref<NpcSpawner> NPCSpawnerComponent;
    Ref<NpcRegistry> NPCRegistryComponent;
    Ref<AI> TargetAIComponent; ///< the target when it is another NPC; none for the player
    Ref<NavAgent> agent;
    std::vector<Ref<Collider>> colliders; ///< every collider on this NPC and below it
    Ref<Animator> AnimatorComponent;      ///< on objectWithAnims
    Ref<Node> objectWithAnims;            ///< the animated model; none means this NPC's own node
    Ref<Node> myTransform;
    Ref<AudioSource> vocalFx;     ///< added at set-up: voice
    Ref<AudioSource> footstepsFx; ///< added at set-up: footsteps

    // Tuning (level author). Metres, seconds, metres per second, degrees.
    float randomSpawnChance = 1.0f; ///< 0..1: the chance the NPC stays in the level when it starts
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f; ///< speeds above it count as running
    float idleYaw = 0.0f;   ///< model yaw offset standing
    float movingYaw = 0.0f; ///< model yaw offset moving
    int factionNum = 1;     ///< 1 friendly to the player; 2 and 3 hostile
    bool ignoreFriendlyFire = false;
    bool huntPlayer = false; ///< always hunt the player (faction 2 at spawn)
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1; ///< 1-based index into waypointGroup's list
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    float pickNextDestDist = 2.5f; ///< arrival distance
    float vocalVol = 0.7f;
    AudioClipRef stayFx1, stayFx2, followFx1, followFx2, moveToFx1, moveToFx2, jokeFx, jokeFx2;
    int jokeActivate = 33;
    std::vector<AudioClipRef> tauntSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<AudioClipRef> alertSnds;
    float alertVol = 0.7f;
    std::vector<AudioClipRef> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float shootRange = 15.0f;  ///< stops, turns and attacks within this distance
    float attackRange = 30.0f; ///< base range of the senses and the chase
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float sneakRangeMod = 0.4f; ///< detection range factor for a crouching player (0.75 × it prone)
    float shootAngle = 3.0f;
    float delayShootTime = 0.35f;
    float eyeHeight = 0.4f;
    bool drawDebugGizmos = false;

    // Run-time state.
    float speedAmt = 1.0f; ///< speed the next movement order gives the agent
    float lastRunTime = 0.0f;
    float yawAmt = 0.0f;
    bool playerAttacked = false;
    float attackedTime = -16.0f; ///< game time of the last hit taken
    glm::vec3 upVec{0.0f, 1.0f, 0.0f};
    Ref<Node> curWayPoint;
    bool orderedMove = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool countBackwards = false;
    glm::vec3 startPosition{0.0f}; ///< the NPC's post
    float spawnTime = 0.0f;        ///< game time of the last successful SpawnNPC
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    float lastTauntTime = 0.0f;
    bool alertTaunt = false;
    float stepInterval = 0.0f; ///< s between footsteps; -1 standing
    float attackRangeAmt = 30.0f;
    Ref<Node> target;
    bool targetVisible = false;
    glm::vec3 targetPos{0.0f};
    float attackTime = -16.0f; ///< game time until which the NPC counts as attacking
    bool attackFinished = true;
    bool turning = false;
    bool cancelRotate = false;
    bool followed = false;
    float targetDistance = 0.0f;
    glm::vec3 targetDirection{0.0f};
    std::vector<SightHit> hits; ///< the last sight ray's hits, in the order the query gave them
    SightHit attackHit;         ///< the first of them that belongs to the target
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0.0f;
    bool pursueTarget = false; ///< the target is the lean point
    glm::vec3 lastVisibleTargetPosition{0.0f};
    float timeout = 0.0f; ///< game time until which the NPC stays alert
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;
    bool collisionState = false;
    int searchMask = 0;
    Detection lastDetection; ///< how he last found the player (for the catch popup)

    static void describe(TypeInfo<AI>& t);

    void onEnable() override;
    void onStart() override;
    /// Debug drawing of his senses, only while the recorder is on.
    void onLateUpdate() override;

    void SpawnNPC();
    void InitializeAnim();
    void CanSeeTarget();
    void SearchTarget();
    void TravelToPoint(glm::vec3 position);
    void SetSpeed(float speed);
    /// The waypoint after the one at `index` (0-based), back and forth along the route.
    Node* PickNextWaypoint(int index);

    // Orders from outside (AICommands.cpp).
    /// The player's use action: follow or stay, for a friendly NPC that takes commands.
    void CommandNPC();
    void GoToPosition(glm::vec3 position, bool runToPos);
    void ChangeFaction(int factionChange);

    // The behaviour routines (AIRoutines.cpp, AIChase.cpp).
    Routine Patrol();
    Routine StandWatch();
    Routine AttackTarget();
    Routine Shoot();
    Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    Routine PlayFootSteps();
    Routine UpdateModelYaw();

    /// The spawn-chance roll removed it: gone at the end of this frame, and never used meanwhile.
    bool isLeaving() const { return leaving_; }
    /// Whether a routine of this name started by this NPC is still running.
    bool isRoutineRunning(const std::string& name) const;
    /// The eye point: own position + upVec × eyeHeight.
    glm::vec3 eyePoint() const;
    /// The player's aim height above his feet: 0.25 × the body capsule's height (0 without one).
    float playerAimHeight() const;
    /// The player's aim point: his position + upVec × playerAimHeight().
    glm::vec3 playerAimPoint() const;
    /// The player body controller's lean point, or none.
    Node* leanPoint() const;
    PlayerVitals* playerVitals() const;
    void setAnimState(int state);
    /// Plays a voice clip once on his voice source at a slightly varied pitch; a negative volume
    /// keeps the source's own.
    void playVoice(const AudioClipRef& clip, float volume = -1.0f, float spatialBlend = 1.0f);

private:
    void resetForSetUp();
    void linkPlayer();
    void linkOwnPieces();
    void addAudioSources();
    /// A positional source that plays only when asked.
    AudioSource& addQuietSource(float volume);
    RoutineHandle start(std::string_view name, Routine routine);
    bool spawnPatrolling();
    float now() const;
    // The calm routines' shared parts (AIRoutines.cpp).
    /// Senses and the registry's search; starts the chase when he found his target.
    RoutineHandle watchStep();
    /// Once per enable: he and the player pass through each other.
    void passThroughPlayer();
    void stand();
    void followPlayerMove();
    void chooseFollowSpeed(float playerDistance);
    /// Notes in lastDetection how he found the player, as a chase begins.
    void noteDetection();
    const AudioClipRef& pick(const std::vector<AudioClipRef>& clips);
    // Commands and drawing (AICommands.cpp).
    bool jokeIsPlaying() const;
    void playEither(const AudioClipRef& first, const AudioClipRef& second);
    void countJoke(float t);
    void drawSenses(DebugDraw& draw);
    void drawGizmos(DebugDraw& draw);
    // Senses (AISenses.cpp).
    bool hearShot(float playerDistance);
    void switchLean(float playerDistance);
    bool targetIsPlayer() const;
    bool targetIsLeanPoint() const;
    void castSight(glm::vec3 eye);
    /// Walks `hits` in query order; true when something other than the target or this NPC
    /// comes first. Copies the target's first hit into attackHit.
    bool viewBlocked();
    bool hitBlocksFriendly(const SightHit& hit) const;
    bool isBehind(glm::vec3 toTarget) const;
    bool calm() const;
    void blocked();

    struct Started {
        std::string_view name; ///< always a literal
        RoutineHandle handle;
    };
    std::vector<Started> routines_;
    bool leaving_ = false;
    std::vector<RaycastHit> rayHits_; ///< the sight query's buffer, kept for its storage
    DebugDraw* debugDraw_ = nullptr;
    std::vector<glm::vec3> debugPath_;
};

} // namespace qf
