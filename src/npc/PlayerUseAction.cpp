/*
 * Turns a press of the use button into one action, along a ray from the main camera. onUpdate
 * waits for the press and supplies the eye, and Use walks the hits in order, asking commandable
 * whether each is an NPC that obeys. The first hit that is not the player settles the press,
 * whatever it is.
 */
#include "npc/PlayerUseAction.h"

#include "npc/AI.h"
#include "npc/NpcRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace qf {

namespace {
constexpr int levelLayer = 0; ///< the level's own surfaces: where followers can be sent
}

void PlayerUseAction::describe(TypeInfo<PlayerUseAction>& t) {
    t.field("reach", &PlayerUseAction::reach).field("orderReach", &PlayerUseAction::orderReach);
    t.handler("Use", &PlayerUseAction::Use);
}

void PlayerUseAction::onStart() {
    input_ = object().component<PlayerInputController>();
}

void PlayerUseAction::onUpdate() {
    const PlayerInputController* input = input_.get();
    if (!input || !input->usePress) return;
    SceneObject* camera = engine().mainCamera();
    if (!camera) return;
    Use(camera->node().position(), camera->node().forward());
}

// Climbs from the node that was hit, as a collider may sit below its NPC. The nearest AI decides:
// if it refuses, none further up is tried.
AI* PlayerUseAction::commandable(const RaycastHit& hit) {
    for (Node* n = hit.node; n; n = n->parent()) {
        AI* ai = n->object().component<AI>();
        if (!ai) continue;
        return ai->factionNum == 1 && ai->followOnUse && ai->enabled() ? ai : nullptr;
    }
    return nullptr;
}

void PlayerUseAction::Use(glm::vec3 eye, glm::vec3 forward) {
    auto& physics = engine().service<PhysicsWorld>();
    physics.raycastAll(hits_, eye, forward, orderReach, LayerMask::everything, QueryTriggers::Ignore);
    for (const RaycastHit& hit : hits_) {
        if (hit.node && hit.node->belongsTo(node())) continue; // the player's own body
        if (AI* npc = commandable(hit)) {
            // An obedient NPC out of reach still uses up the press: at 10 m with reach 3, nothing
            // happens.
            if (hit.distance <= reach) npc->CommandNPC();
            return;
        }
        if (hit.object && hit.object->layer() == levelLayer) {
            SceneObject* manager = engine().findObject("NPC Manager");
            if (NpcRegistry* registry = manager ? manager->component<NpcRegistry>() : nullptr)
                registry->MoveFollowers(hit.point);
        }
        return;
    }
}

} // namespace qf
