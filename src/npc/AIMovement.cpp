// The NPC agent's movement primitives, which every behaviour routine goes through: an order to
// the navigation agent and the animation and footstep pace that go with its speed.
#include "npc/AI.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"

namespace qf {

void AI::TravelToPoint(glm::vec3 position) {
    if (!attackFinished) return; // an attack under way keeps the NPC where it stands
    if (NavAgent* navAgent = agent.get()) {
        navAgent->setDestination(position);
        navAgent->resume();
        navAgent->speed = speedAmt;
    }
    SetSpeed(speedAmt);
}

void AI::SetSpeed(float speed) {
    const NavAgent* navAgent = agent.get();
    const bool hasPath = navAgent && navAgent->hasPath();
    if (speed > walkSpeed && hasPath) {
        setAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && hasPath) {
        setAnimState(1);
        stepInterval = walkStepTime;
    } else {
        // An attack's animation is not cut short.
        if (attackFinished && attackTime < now()) setAnimState(0);
        stepInterval = -1.0f;
    }
}

} // namespace qf
