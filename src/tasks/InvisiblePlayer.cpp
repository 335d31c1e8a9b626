/*
 * Turns trigger contacts into writes of the `invisible` flag on the PlayerVitals that onStart
 * looks up; without one, the setter does nothing.
 */
#include "tasks/InvisiblePlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/physics/Collider.h"

namespace qf {

void InvisiblePlayer::describe(TypeInfo<InvisiblePlayer>& t) {
    t.field("player", &InvisiblePlayer::player);
}

void InvisiblePlayer::onStart() {
    player = engine().findComponent<PlayerVitals>();
}

bool InvisiblePlayer::isPlayer(Collider& other) {
    // The tag is read from the root of the collider's hierarchy, so a collider on a child of the
    // player counts too.
    return other.node().root().object().compareTag("Player");
}

void InvisiblePlayer::setInvisible(bool invisible) {
    if (PlayerVitals* vitals = player.get()) vitals->invisible = invisible;
}

void InvisiblePlayer::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) setInvisible(true);
}

void InvisiblePlayer::onTriggerStay(Collider& other) {
    if (isPlayer(other)) setInvisible(true);
}

void InvisiblePlayer::onTriggerExit(Collider& other) {
    if (isPlayer(other)) setInvisible(false);
}

} // namespace qf
