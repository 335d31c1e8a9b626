#include "hud/Awareness.h"

#include "npc/AI.h"

#include <algorithm>

namespace qf {

namespace {

/// The player's enemy: a hostile faction, or a friendly NPC the player has hurt (as his senses
/// decide whom they look for).
bool hostileToPlayer(const AI& npc) {
    return npc.factionNum != 1 || npc.playerAttacked;
}

bool targetsPlayer(const AI& npc) {
    const Node* target = npc.target.get();
    if (!target || npc.TargetAIComponent.get()) return false;
    return target == npc.playerTransform.get() || target == npc.leanPoint();
}

} // namespace

Awareness awarenessOf(const AI& npc, double now) {
    if (!npc.isLive() || !hostileToPlayer(npc) || !targetsPlayer(npc)) return Awareness::Unaware;
    if (npc.targetVisible) return Awareness::Seen;
    return now < npc.timeout ? Awareness::Searching : Awareness::Unaware;
}

Awareness mostAlarming(const std::vector<AI*>& npcs, double now) {
    Awareness most = Awareness::Unaware;
    for (const AI* npc : npcs) {
        if (npc) most = std::max(most, awarenessOf(*npc, now));
    }
    return most;
}

} // namespace qf
