// The NPC agent's description: every field by its design name, and the operations scenes,
// scenarios and tools reach by name.
#include "npc/AI.h"

#include "npc/DamageReceiver.h"
#include "npc/NpcAttack.h"
#include "npc/NpcRegistry.h"
#include "npc/NpcSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"

namespace qf {

namespace {

// The references here may yield null, and the routines test for that before use. Without an agent,
// for instance, TravelToPoint sends no order but still calls SetSpeed, which finds no path and
// falls to its standing case.
void describeLinks(TypeInfo<AI>& t) {
    t.field("spawned", &AI::spawned).field("playerObj", &AI::playerObj);
    t.field("playerTransform", &AI::playerTransform).field("NPCMgrObj", &AI::NPCMgrObj);
    t.field("FPSWalker", &AI::FPSWalker).field("NPCAttackComponent", &AI::NPCAttackComponent);
    t.field("PlayerWeaponsComponent", &AI::PlayerWeaponsComponent);
    t.field("WeaponBehaviorComponent", &AI::WeaponBehaviorComponent);
    t.field("CharacterDamageComponent", &AI::CharacterDamageComponent);
    t.field("NPCSpawnerComponent", &AI::NPCSpawnerComponent);
    t.field("NPCRegistryComponent", &AI::NPCRegistryComponent);
    // TargetAIComponent goes with target: CanSeeTarget drops both once the AI it names is
    // disabled, so code that sets one has to settle the other.
    t.field("TargetAIComponent", &AI::TargetAIComponent).field("agent", &AI::agent);
    t.field("colliders", &AI::colliders).field("AnimatorComponent", &AI::AnimatorComponent);
    // objectWithAnims is the node that UpdateModelYaw turns and that fallOver tips over at death.
    t.field("objectWithAnims", &AI::objectWithAnims).field("myTransform", &AI::myTransform);
    t.field("vocalFx", &AI::vocalFx).field("footstepsFx", &AI::footstepsFx);
}

// Several of these settings also change during play: CommandNPC flips followPlayer, ChangeFaction
// rewrites factionNum, and Patrol sets walkOnPatrol for a spawned NPC. A value read later may
// therefore differ from the one the scene gave.
void describeTuning(TypeInfo<AI>& t) {
    t.field("randomSpawnChance", &AI::randomSpawnChance);
    // SetSpeed picks the run animation only for a speed strictly above walkSpeed, so a runSpeed
    // equal to walkSpeed shows as walking.
    t.field("runSpeed", &AI::runSpeed).field("walkSpeed", &AI::walkSpeed);
    t.field("idleYaw", &AI::idleYaw).field("movingYaw", &AI::movingYaw);
    t.field("factionNum", &AI::factionNum).field("ignoreFriendlyFire", &AI::ignoreFriendlyFire);
    t.field("huntPlayer", &AI::huntPlayer).field("patrolOnce", &AI::patrolOnce);
    t.field("walkOnPatrol", &AI::walkOnPatrol).field("waypointGroup", &AI::waypointGroup);
    t.field("firstWaypoint", &AI::firstWaypoint).field("standWatch", &AI::standWatch);
    t.field("followPlayer", &AI::followPlayer).field("followOnUse", &AI::followOnUse);
    // pickNextDestDist is both the arrival radius and the base of the follow distances. At 3, a
    // follower stops within 3 m of the player and runs beyond 6 m.
    t.field("leadPlayer", &AI::leadPlayer).field("pickNextDestDist", &AI::pickNextDestDist);
    t.field("vocalVol", &AI::vocalVol);
    t.field("stayFx1", &AI::stayFx1).field("stayFx2", &AI::stayFx2);
    t.field("followFx1", &AI::followFx1).field("followFx2", &AI::followFx2);
    t.field("moveToFx1", &AI::moveToFx1).field("moveToFx2", &AI::moveToFx2);
    // The joke plays on the use that takes the count past jokeActivate: with 3, on the fourth use,
    // provided each one comes less than half a second after the last.
    t.field("jokeFx", &AI::jokeFx).field("jokeFx2", &AI::jokeFx2).field("jokeActivate", &AI::jokeActivate);
    t.field("tauntSnds", &AI::tauntSnds).field("cancelAttackTaunt", &AI::cancelAttackTaunt);
    t.field("tauntDelay", &AI::tauntDelay).field("tauntChance", &AI::tauntChance);
    t.field("tauntVol", &AI::tauntVol);
    t.field("alertSnds", &AI::alertSnds).field("alertVol", &AI::alertVol);
    t.field("footSteps", &AI::footSteps).field("footStepVol", &AI::footStepVol);
    t.field("walkStepTime", &AI::walkStepTime).field("runStepTime", &AI::runStepTime);
    // attackRange is the base value; the senses work with attackRangeAmt, which watchStep derives
    // from it on each step.
    t.field("shootRange", &AI::shootRange).field("attackRange", &AI::attackRange);
    t.field("listenRange", &AI::listenRange).field("shotDuration", &AI::shotDuration);
    t.field("sneakRangeMod", &AI::sneakRangeMod).field("shootAngle", &AI::shootAngle);
    t.field("delayShootTime", &AI::delayShootTime).field("eyeHeight", &AI::eyeHeight);
    t.field("drawDebugGizmos", &AI::drawDebugGizmos);
}

// The times here, such as attackedTime, commandedTime, lastRunTime and timeout, are points on the
// engine clock in seconds, not durations. They mean something only when compared with now().
void describeState(TypeInfo<AI>& t) {
    t.field("speedAmt", &AI::speedAmt).field("lastRunTime", &AI::lastRunTime).field("yawAmt", &AI::yawAmt);
    t.field("playerAttacked", &AI::playerAttacked).field("attackedTime", &AI::attackedTime);
    t.field("upVec", &AI::upVec)
        .field("curWayPoint", &AI::curWayPoint)
        .field("orderedMove", &AI::orderedMove);
    t.field("animInit", &AI::animInit).field("animInitialized", &AI::animInitialized);
    t.field("commandedTime", &AI::commandedTime).field("talkedTime", &AI::talkedTime);
    // startPosition is the post StandWatch returns to. A stay order, GoToPosition and the end of a
    // patrol each move it.
    t.field("countBackwards", &AI::countBackwards).field("startPosition", &AI::startPosition);
    t.field("spawnTime", &AI::spawnTime).field("jokePlaying", &AI::jokePlaying);
    t.field("jokeCount", &AI::jokeCount).field("lastTauntTime", &AI::lastTauntTime);
    // stepInterval doubles as the sign of movement: SetSpeed makes it -1 when standing, and both
    // the footsteps and the model's yaw read it.
    t.field("alertTaunt", &AI::alertTaunt).field("stepInterval", &AI::stepInterval);
    t.field("attackRangeAmt", &AI::attackRangeAmt).field("target", &AI::target);
    t.field("targetVisible", &AI::targetVisible).field("targetPos", &AI::targetPos);
    // An unfinished attack makes TravelToPoint and SearchTarget return at once, and an attackTime
    // still ahead of the clock holds back movement in Patrol and StandWatch.
    t.field("attackTime", &AI::attackTime).field("attackFinished", &AI::attackFinished);
    t.field("turning", &AI::turning)
        .field("cancelRotate", &AI::cancelRotate)
        .field("followed", &AI::followed);
    t.field("targetDistance", &AI::targetDistance).field("targetDirection", &AI::targetDirection);
    t.field("hits", &AI::hits).field("attackHit", &AI::attackHit);
    t.field("lastDetection", &AI::lastDetection);
    t.field("sightBlocked", &AI::sightBlocked).field("playerIsBehind", &AI::playerIsBehind);
    // targetEyeHeight belongs to the current target and changes with it: zero for the lean point,
    // the other NPC's eyeHeight when he turns on an NPC.
    t.field("targetEyeHeight", &AI::targetEyeHeight).field("pursueTarget", &AI::pursueTarget);
    t.field("lastVisibleTargetPosition", &AI::lastVisibleTargetPosition).field("timeout", &AI::timeout);
    t.field("heardPlayer", &AI::heardPlayer).field("heardTarget", &AI::heardTarget);
    t.field("damaged", &AI::damaged).field("collisionState", &AI::collisionState);
    t.field("searchMask", &AI::searchMask);
}

} // namespace

// The strings are what outside callers look up, and the compiler does not tie them to the members.
// Renaming a method leaves its string as it was, while changing a string cuts off whoever uses the
// old one.
void AI::describe(TypeInfo<AI>& t) {
    describeLinks(t);
    describeTuning(t);
    describeState(t);
    t.handler("SpawnNPC", &AI::SpawnNPC);
    t.handler("InitializeAnim", &AI::InitializeAnim);
    t.handler("CanSeeTarget", &AI::CanSeeTarget);
    t.handler("SearchTarget", &AI::SearchTarget);
    t.handler("TravelToPoint", &AI::TravelToPoint);
    t.handler("SetSpeed", &AI::SetSpeed);
    t.handler("GoToPosition", &AI::GoToPosition);
    t.handler("CommandNPC", &AI::CommandNPC);
    t.handler("ChangeFaction", &AI::ChangeFaction);
    t.handler("isRoutineRunning", &AI::isRoutineRunning);
}

} // namespace qf
