// The NPC agent's behaviour routines. SpawnNPC starts them by name, so that stopping and
// restarting already act on the set an NPC will run. Their behaviour (the patrol along the
// waypoints, standing watch, the chase and attack, footsteps and the model's yaw) comes with the
// behaviour work. Until then the NPC carries out the one movement order SpawnNPC gave it: the
// patrol, watch and chase routines only keep its animation state true to its agent at the
// routines' step (running or walking while it has a path, standing once it has arrived), and the
// footstep and yaw routines only step.
#include "npc/AI.h"

namespace qf {

Routine AI::holdOrder() {
    for (;;) {
        SetSpeed(speedAmt);
        co_await waitSeconds(stepPeriod);
    }
}

Routine AI::Patrol() {
    return holdOrder();
}

Routine AI::StandWatch() {
    return holdOrder();
}

Routine AI::AttackTarget() {
    return holdOrder();
}

Routine AI::PlayFootSteps() {
    for (;;) co_await waitSeconds(stepPeriod);
}

Routine AI::UpdateModelYaw() {
    for (;;) co_await waitSeconds(stepPeriod);
}

} // namespace qf
