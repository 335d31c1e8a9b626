// The NPC agent's behaviour routines. SpawnNPC starts them by name, so that stopping and
// restarting already act on the set an NPC will run. Their behaviour (the patrol along the
// waypoints, standing watch, the chase and attack, footsteps and the model's yaw) comes with the
// behaviour work; until then each only holds its place, stepping at the routines' period and
// doing nothing, and the NPC keeps the movement order SpawnNPC gave it.
#include "npc/AI.h"

namespace qf {

namespace {

/// A routine that is started and stopped like the real one but does nothing yet.
Routine placeholder(float period) {
    for (;;) co_await waitSeconds(period);
}

} // namespace

Routine AI::Patrol() {
    return placeholder(stepPeriod);
}

Routine AI::StandWatch() {
    return placeholder(stepPeriod);
}

Routine AI::AttackTarget() {
    return placeholder(stepPeriod);
}

Routine AI::PlayFootSteps() {
    return placeholder(stepPeriod);
}

Routine AI::UpdateModelYaw() {
    return placeholder(stepPeriod);
}

} // namespace qf
