/*
 * Sends one NPC to a spot when the player touches the volume, then waits for it to arrive. Both
 * trigger callbacks lead to fire(), which gives the order and sets two flags: `fired` on this
 * volume and `followed` on the NPC. From then on onUpdate measures the distance left and, on
 * arrival, starts the turn to the player, frees the NPC and deactivates the volume.
 */
#include "npc/MoveTrigger.h"

#include "npc/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>

namespace qf {

namespace {
constexpr float arrivalTurnSpeed = 10.0f;
constexpr float arrivalTurnTime = 2.0f;

// The collider may sit on a child of the player, so the tag is read at the root of its hierarchy.
bool isPlayersBody(Collider& other) {
    return other.node().root().object().compareTag("Player");
}
} // namespace

void MoveTrigger::describe(TypeInfo<MoveTrigger>& t) {
    t.field("npcToMove", &MoveTrigger::npcToMove).field("movePosition", &MoveTrigger::movePosition);
    t.field("runToGoal", &MoveTrigger::runToGoal).field("moveSounds", &MoveTrigger::moveSounds);
    t.field("soundVolume", &MoveTrigger::soundVolume).field("nextTrigger", &MoveTrigger::nextTrigger);
    t.field("fired", &MoveTrigger::fired);
}

void MoveTrigger::onTriggerEnter(Collider& other) {
    if (isPlayersBody(other)) fire();
}

// Tries again during contact, since fire() does nothing while another volume's order keeps
// `followed` set; otherwise the player would have to leave and come back in.
void MoveTrigger::onTriggerStay(Collider& other) {
    if (isPlayersBody(other)) fire();
}

void MoveTrigger::fire() {
    AI* npc = npcToMove.get();
    const Node* goal = movePosition.get();
    if (fired || !npc || !goal || npc->followed) return;
    npc->GoToPosition(goal->position(), runToGoal);
    if (!moveSounds.empty()) {
        const int pick = engine().random().range(0, static_cast<int>(moveSounds.size()));
        npc->playVoice(moveSounds[static_cast<std::size_t>(pick)], soundVolume);
    }
    if (SceneObject* next = nextTrigger.get()) {
        next->setActive(true);
        if (auto* trigger = next->component<MoveTrigger>()) trigger->fired = false;
    }
    npc->followed = true;
    fired = true;
}

void MoveTrigger::onUpdate() {
    AI* npc = npcToMove.get();
    const Node* goal = movePosition.get();
    if (!fired || !npc || !goal) return;
    if (glm::distance(npc->node().position(), goal->position()) > npc->pickNextDestDist) return;
    npc->cancelRotate = false;
    // Without the chase's precautions: a turn already running goes on beside this one.
    if (const Node* player = npc->playerTransform.get())
        npc->startRoutine("RotateTowards",
                          npc->RotateTowards(player->position(), arrivalTurnSpeed, arrivalTurnTime, false));
    // Cleared only on arrival: until then the check in fire() keeps other volumes from redirecting
    // this NPC.
    npc->followed = false;
    object().setActive(false);
}

} // namespace qf
