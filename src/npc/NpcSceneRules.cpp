#include "npc/NpcSceneRules.h"

#include "npc/AI.h"
#include "npc/DamageReceiver.h"
#include "npc/NpcAttack.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/navigation/NavAgent.h"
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
        if (!npc.component<NavAgent>()) missing.push_back("a NavAgent");
        if (!npc.component<NpcAttack>()) missing.push_back("an NpcAttack");
        if (!npc.component<DamageReceiver>()) missing.push_back("a DamageReceiver");
        std::string text;
        for (const auto& m : missing) text += (text.empty() ? "" : ", ") + m;
        if (!text.empty()) {
            errors.push_back({"", sceneFilePointer(*ai), "AI on " + quoted(npc) + " lacks " + text + " on its object"});
        }
    }
}

void checkFirstWaypoint(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const AI* ai : root.componentsInChildren<AI>(true)) {
        const WaypointGroup* group = ai->waypointGroup.get();
        if (!group || ai->standWatch || ai->huntPlayer) continue;
        const int count = static_cast<int>(group->waypoints.size());
        if (ai->firstWaypoint >= 1 && ai->firstWaypoint <= count) continue;
        errors.push_back({"", sceneFilePointer(*ai, "firstWaypoint"),
                          "AI on " + quoted(ai->object()) + ": firstWaypoint " + std::to_string(ai->firstWaypoint) +
                              " lies outside the " + std::to_string(count) + " waypoints of " +
                              quoted(group->object()) + " (it counts from 1); the NPC would stand watch instead"});
    }
}

} // namespace

void registerNpcSceneRules(SceneManager& scenes) {
    scenes.addSceneRule(checkPieces);
    scenes.addSceneRule(checkFirstWaypoint);
}

} // namespace qf
