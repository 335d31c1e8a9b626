/*
 * Pairs every hiding zone under the root with every AI that is not the player's friend, and
 * reports the pairs where a clear line runs from the AI's eye to the zone's middle within his
 * attack range. One set of sight blockers serves all pairs. Findings are appended to the caller's
 * list, so a zone seen by two AIs gives two.
 */
#include "app/stealth/HidingSightRule.h"

#include "app/stealth/ObjectBounds.h"
#include "app/stealth/SightBlockers.h"
#include "app/stealth/StealthFinding.h"
#include "npc/AI.h"
#include "platform/core/SceneObject.h"
#include "platform/math/FloatText.h"
#include "tasks/InvisiblePlayer.h"

#include <glm/geometric.hpp>

#include <string>

namespace qf {

namespace {

std::string positionText(const glm::vec3& p) {
    return "(" + floatText(p.x) + ", " + floatText(p.y) + ", " + floatText(p.z) + ")";
}

glm::vec3 middleOf(const SceneObject& zone) {
    const NavBounds box = colliderBounds(zone, ColliderPick::Triggers);
    // A zone without trigger bounds is judged by its own position.
    return box.empty() ? zone.node().position() : (box.min + box.max) * 0.5f;
}

} // namespace

void checkHidingSight(const SceneObject& root, std::vector<SceneError>& errors) {
    const auto npcs = root.componentsInChildren<AI>(true);
    const auto zones = root.componentsInChildren<InvisiblePlayer>(true);
    // Leaves before the blockers are gathered when there is no pair to test.
    if (npcs.empty() || zones.empty()) return;
    const SightBlockers walls(root, AI::defaultSearchMask);
    for (const InvisiblePlayer* zone : zones) {
        const glm::vec3 middle = middleOf(zone->object());
        for (const AI* ai : npcs) {
            // A friend of the player's (faction 1, not hunting) does not give him away.
            if (ai->factionNum == 1 && !ai->huntPlayer) continue;
            // His post: where he stands as the level starts, and goes back to after a chase.
            const glm::vec3 post = ai->node().position();
            const glm::vec3 eye = post + glm::vec3(0.0f, ai->eyeHeight, 0.0f);
            const float distance = glm::distance(eye, middle);
            // The distance is tested first, so the blockers are asked only about zones in range.
            // With a range of 10 m, a zone at exactly 10 m passes and one at 9.9 m needs something
            // in between.
            if (distance >= ai->attackRange || walls.blocked(eye, middle)) continue;
            errors.push_back(
                stealthFinding("hiding-sight", zone->object(),
                               "(a hiding zone) is in plain view of " + quotedPath(ai->object()) +
                                   " from his post at " + positionText(post) + ", " + floatText(distance) +
                                   " m away, nearer than his sight range "
                                   "(attackRange " +
                                   floatText(ai->attackRange) + " m): he would watch the player hide"));
        }
    }
}

} // namespace qf
