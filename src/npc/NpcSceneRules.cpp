/*
 * Checks the NPCs of a scene and collects what it finds as SceneErrors, so that one run reports
 * everything instead of stopping at the first fault. Three rules are handed to the SceneManager:
 * the pieces on the NPC's object, the range of `firstWaypoint`, and the places on the navigation
 * mesh. The first two read components alone, while the third builds a mesh of its own and needs
 * the project's navigation settings for it. The rules share no state, so none depends on another
 * having run.
 */
#include "npc/NpcSceneRules.h"

#include "npc/AI.h"
#include "npc/DamageReceiver.h"
#include "npc/NpcAttack.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/math/FloatText.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/SceneFilePointer.h"
#include "platform/scene/SceneManager.h"

#include <string>
#include <vector>

namespace qf {

namespace {

std::string quoted(const SceneObject& o) {
    return "\"" + o.path() + "\"";
}

void checkPieces(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const AI* ai : root.componentsInChildren<AI>(true)) {
        std::vector<std::string> missing;
        const SceneObject& npc = ai->object();
        // The pieces are looked for on the AI's own object, so one placed on a child counts as
        // missing.
        if (!npc.component<NavAgent>()) missing.push_back("a NavAgent");
        if (!npc.component<NpcAttack>()) missing.push_back("an NpcAttack");
        if (!npc.component<DamageReceiver>()) missing.push_back("a DamageReceiver");
        std::string text;
        // One error names everything missing, such as "a NavAgent, an NpcAttack"; the comma goes
        // in only when there is text before it.
        for (const auto& m : missing) text += (text.empty() ? "" : ", ") + m;
        if (!text.empty()) {
            errors.push_back(
                {"", sceneFilePointer(*ai), "AI on " + quoted(npc) + " lacks " + text + " on its object"});
        }
    }
}

void checkFirstWaypoint(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const AI* ai : root.componentsInChildren<AI>(true)) {
        const WaypointGroup* group = ai->waypointGroup.get();
        // An NPC without a group, on watch or hunting is let off, whatever its `firstWaypoint`
        // says.
        if (!group || ai->standWatch || ai->huntPlayer) continue;
        const int count = static_cast<int>(group->waypoints.size());
        // In a group of 4, the values 1 to 4 pass while 0 and 5 are reported; an empty group fails
        // every value.
        if (ai->firstWaypoint >= 1 && ai->firstWaypoint <= count) continue;
        errors.push_back({"", sceneFilePointer(*ai, "firstWaypoint"),
                          "AI on " + quoted(ai->object()) + ": firstWaypoint " +
                              std::to_string(ai->firstWaypoint) + " lies outside the " +
                              std::to_string(count) + " waypoints of " + quoted(group->object()) +
                              " (it counts from 1); the NPC would stand watch instead"});
    }
}

// How far from the mesh the navigation agent still finds it: where it is placed, and where a
// destination is taken.
constexpr float placeReach = 2.0f;
// Half the reach allowed for placing: a spot whose nearest walkable point is 1.5 m away will do
// for an NPC's feet but not for a waypoint.
constexpr float destinationReach = 1.0f;

std::string at(glm::vec3 p) {
    return "(" + floatText(p.x) + ", " + floatText(p.y) + ", " + floatText(p.z) + ")";
}

void checkOnMesh(const NavigationWorld& nav, const AI& ai, std::vector<SceneError>& errors) {
    const glm::vec3 feet = ai.node().position();
    if (!nav.nearestPoint(feet, placeReach)) {
        errors.push_back({"", sceneFilePointer(ai.object()),
                          "AI on " + quoted(ai.object()) + " stands off the navigation mesh at " + at(feet) +
                              ": nothing walkable within " + floatText(placeReach) +
                              " m, so he would not spawn (move him onto a floor)"});
    }
    // Unlike checkFirstWaypoint, this looks at the waypoints of standing and hunting NPCs too. A
    // bad waypoint in a group that two NPCs share is reported once for each of them.
    const WaypointGroup* group = ai.waypointGroup.get();
    if (!group) return;
    for (std::size_t i = 0; i < group->waypoints.size(); ++i) {
        const Node* waypoint = group->waypoints[i].get();
        // Empty slots are passed over but still counted, so the number in the message is the
        // waypoint's place in the group, counted from 1.
        if (!waypoint || nav.nearestPoint(waypoint->position(), destinationReach)) continue;
        errors.push_back({"", sceneFilePointer(waypoint->object()),
                          "waypoint " + std::to_string(i + 1) + " \"" + waypoint->object().path() + "\" of " +
                              quoted(group->object()) + " lies off the navigation mesh at " +
                              at(waypoint->position()) + ": nothing walkable within " +
                              floatText(destinationReach) + " m, so the patrol cannot go there"});
    }
}

void checkNavigation(const SceneManager& scenes, const SceneObject& root, std::vector<SceneError>& errors) {
    const auto npcs = root.componentsInChildren<AI>(true);
    // A scene without NPCs is spared the building of a mesh.
    if (npcs.empty()) return;
    // The mesh as the scene's load will build it, from the same geometry and settings.
    NavigationWorld nav(scenes.project().navigation);
    nav.build(root);
    // One mesh serves all the NPCs, since the checks only query it.
    for (const AI* ai : npcs) checkOnMesh(nav, *ai, errors);
}

} // namespace

void registerNpcSceneRules(SceneManager& scenes) {
    scenes.addSceneRule(checkPieces);
    scenes.addSceneRule(checkFirstWaypoint);
    // The rule holds a reference to `scenes`, not a copy, so the manager must live as long as the
    // rule can be called.
    scenes.addSceneRule([&scenes](const SceneObject& root, std::vector<SceneError>& errors) {
        checkNavigation(scenes, root, errors);
    });
}

} // namespace qf
