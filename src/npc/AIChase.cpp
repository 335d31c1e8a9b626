// The NPC agent's chase: once he has seen or heard his target he cries out, taunts, runs to it,
// stops within reach, turns to face it and attacks; he searches where it went for a while when he
// loses it, and gives up after that. The attack and the turn are routines of their own.
#include "npc/AI.h"

#include "hud/Captions.h"
#include "npc/NpcAttack.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavAgent.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr double levelStartWait = 1.0; ///< s after the scene loaded before the first chase step
constexpr float searchTime = 6.0f;     ///< s he keeps searching after he last saw his target
constexpr float attackRecovery = 2.0f; ///< s after an attack lands in which he does not move
// Upper limit of the random time added to shotDuration after an attack.
constexpr float extraShotPause = 0.75f;
constexpr float chaseTurnSpeed = 20.0f;
constexpr float turnTime = 2.0f;

} // namespace

// The list must not be empty, as there is then no clip to refer to; AttackTarget tests for that
// before it calls.
const AudioClipRef& AI::pick(const std::vector<AudioClipRef>& clips) {
    return clips[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(clips.size())))];
}

// Each pass either ends the chase with co_return or acts and then waits before the next. The chase
// ends when the player is invisible, the target is gone, it is out of range, or the search time
// has run out; the last two do not apply to a hunter.
Routine AI::AttackTarget() {
    for (;;) {
        if (const PlayerVitals* vitals = playerVitals(); vitals && vitals->invisible) {
            target = nullptr;
            speedAmt = walkSpeed;
            co_return;
        }
        // Waits a full second, not the remainder: a chase that begins 0.4 s after loading goes on
        // at about 1.4 s. The target is read after the wait because it may have changed meanwhile.
        if (engine().clock().timeSinceLevelLoad() < levelStartWait) co_await waitSeconds(levelStartWait);
        const AI* targetAI = TargetAIComponent.get();
        // A disabled NPC target ends the chase, except for a hunter, who turns back to the player
        // below. The hearing flags and timeout are cleared so that the next chase does not inherit
        // them.
        if (!target.get() || (targetAI && !targetAI->enabled() && !huntPlayer)) {
            damaged = false;
            heardPlayer = false;
            heardTarget = false;
            timeout = 0.0f;
            TargetAIComponent = nullptr;
            co_return;
        }
        float t = now();
        // Taunts wait until the alert cry has been played, unless there are no alert clips, so one
        // pass cannot play both. The cry also sets lastTauntTime: after a cry at t = 10 with a
        // delay of 2, taunts become possible after 12, each pass then rolling tauntChance.
        if (t > lastTauntTime + tauntDelay && engine().random().value() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            playVoice(pick(tauntSnds), tauntVol);
            lastTauntTime = t;
        }
        if (!alertTaunt && !alertSnds.empty()) {
            playVoice(pick(alertSnds), alertVol);
            lastTauntTime = t;
            alertTaunt = true;
        }
        const float d = glm::distance(node().position(), target->position());
        if (huntPlayer) {
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            if (const Node* player = playerTransform.get()) TravelToPoint(player->position());
        } else {
            if (heardPlayer && (targetIsPlayer() || targetIsLeanPoint())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            // Hunters skip this test, so distance alone does not end their chase.
            if (d > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        }
        const Node* aimed = target.get();
        // The target can be empty by now, for example when a hunter has no player link. The next
        // pass then ends the chase unless a target was set during the wait.
        if (!aimed) {
            co_await waitSeconds(stepPeriod);
            continue;
        }
        const Node* lean = leanPoint();
        lastVisibleTargetPosition =
            pursueTarget && lean ? lean->position() : aimed->position() + aimed->up() * targetEyeHeight;
        CanSeeTarget();
        t = now();
        if (targetVisible) {
            // Each sighting moves the deadline: a target last seen at t = 20 is given up on the
            // first pass at 26 or later.
            timeout = t + searchTime;
            if (d <= shootRange) {
                // A turn already under way follows the target by itself, so restarting it on each
                // pass would only begin its time limit again.
                if (!turning) {
                    stopRoutines("RotateTowards");
                    start("RotateTowards",
                          RotateTowards(lastVisibleTargetPosition, chaseTurnSpeed, turnTime, true));
                }
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (NavAgent* navAgent = agent.get()) navAgent->speed = 0.0f;
            } else if (!huntPlayer) {
                SearchTarget();
            }
            InitializeAnim();
            // This is the speed for the next movement order; the halt above was already given to
            // the agent.
            speedAmt = runSpeed;
            glm::vec3 toAim = lastVisibleTargetPosition - eyePoint();
            // Height is dropped so that a target above or below him does not spoil the facing
            // test.
            toAim.y = 0.0f;
            if (d < shootRange && angle(toAim, node().forward()) < shootAngle) {
                if (attackFinished) {
                    // The chase is held here until the attack is over, so no sensing or movement
                    // step of this routine runs in between.
                    co_await waitFor(start("Shoot", Shoot()));
                } else {
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    if (NavAgent* navAgent = agent.get()) navAgent->stop();
                }
            }
        } else if (!huntPlayer && attackFinished) {
            if (t >= timeout) {
                heardPlayer = false;
                heardTarget = false;
                // Clearing this makes him cry out again when a later chase begins; the other exits
                // leave it set.
                alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (NavAgent* navAgent = agent.get()) navAgent->stop();
                target = nullptr;
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget();
        }
        if (animInit)
            co_await nextFrame();
        else
            co_await waitSeconds(stepPeriod);
    }
}

// With a delay of 0.35 s and a shotDuration of 0, the blow falls at 0.35 s and the routine ends
// between 0.70 and 1.45 s. attackFinished stays false for that whole time, which keeps the chase
// from starting a second attack.
Routine AI::Shoot() {
    speedAmt = 0.0f;
    attackFinished = false;
    SetSpeed(0.0f);
    if (NavAgent* navAgent = agent.get()) navAgent->stop();
    setAnimState(3);
    if (Animator* animator = AnimatorComponent.get()) animator->setTrigger("Attack");
    co_await waitSeconds(delayShootTime);
    if (NpcAttack* attack = NPCAttackComponent.get()) attack->Fire();
    if (cancelAttackTaunt) {
        if (AudioSource* voice = vocalFx.get()) voice->Stop();
    }
    // Counted from the blow, not from the start: an attack begun at t = 10 strikes at 10.35 and
    // counts until 12.35, after the routine itself may have ended.
    attackTime = now() + attackRecovery;
    co_await waitSeconds(delayShootTime +
                         engine().random().range(shotDuration, shotDuration + extraShotPause));
    attackFinished = true;
    setAnimState(0);
}

Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float began = now();
    SetSpeed(0.0f);
    if (NavAgent* navAgent = agent.get()) navAgent->stop();
    for (;;) {
        if (now() >= began + turnTimer || cancelRotate) break;
        turning = true;
        glm::vec3 aim;
        if (pursueTarget) {
            if (const Node* lean = leanPoint()) position = lean->position();
            aim = lastVisibleTargetPosition;
        } else {
            const Node* aimed = target.get();
            const AI* targetAI = TargetAIComponent.get();
            // Follows the target live only during an attack on the player or on an enabled NPC;
            // otherwise he turns to the fixed position passed in.
            if (aimed && attacking && (targetIsPlayer() || (targetAI && targetAI->enabled())))
                aim = aimed->position() + aimed->up() * targetEyeHeight;
            else
                aim = position;
            // Shared with AttackTarget, whose facing test measures against this same point.
            lastVisibleTargetPosition = aim;
        }
        const glm::vec3 towards = aim - node().position();
        if (towards.x == 0.0f || towards.z == 0.0f) break; // exactly on an axis line: nothing to turn
        // At 60 frames per second this is 20 / 60, a third of the remaining angle per frame. At 10
        // it would be 2, and the cap makes him land on the aim instead of overshooting.
        const float fraction =
            std::min(1.0f, rotationSpeed * static_cast<float>(engine().clock().deltaTime()));
        const glm::quat turned =
            slerp(node().rotation(), lookRotation({towards.x, 0.0f, towards.z}), fraction);
        const glm::vec3 facing = turned * glm::vec3(0.0f, 0.0f, 1.0f);
        // Rebuilt from the yaw alone so that no tilt builds up: a facing of (1, 0, 0) gives 90
        // degrees about the vertical.
        node().setRotation(glm::angleAxis(std::atan2(facing.x, facing.z), glm::vec3(0.0f, 1.0f, 0.0f)));
        co_await nextFrame();
    }
    // Reset on each way out of the loop, so a cancel request ends one turn and does not carry over
    // to the next.
    cancelRotate = false;
    turning = false;
}

void AI::playVoice(const AudioClipRef& clip, float volume, float spatialBlend) {
    AudioSource* voice = vocalFx.get();
    // An empty clip or a missing voice source gives neither sound nor caption.
    if (clip.empty() || !voice) return;
    voice->volume = volume;
    voice->pitch = engine().random().range(0.94f, 1.0f);
    voice->spatialBlend = spatialBlend;
    voice->PlayOneShot(clip);
    if (auto* captions = engine().findService<Captions>())
        captions->voice(clip.path, static_cast<float>(engine().service<AudioSystem>().clip(clip).length));
}

} // namespace qf
