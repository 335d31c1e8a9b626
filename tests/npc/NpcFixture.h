#pragma once
// A small stage for the NPC: a 40 x 40 m floor on the ground layer, the player rig of
// WeaponRigFixture.h with its camera controller (the hub the agent finds the player through) 10 m
// north of the origin, an "NPC Manager" with the registry, and one NPC at the origin facing north
// (+z) with the pieces the agent works with. Tests add walls, waypoints or more NPCs before
// install(), then let the spawn grace pass with settle().
//
//   NpcStage stage;
//   stage.build();
//   stage.wall({0, 1, 5}, {4, 2, 0.2f}, 10);
//   stage.install();
//   stage.settle();

#include "../platform/kit/WeaponRigFixture.h"

#include "camera/CameraControl.h"
#include "npc/AI.h"
#include "npc/DamageReceiver.h"
#include "npc/NpcAttack.h"
#include "npc/NpcRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavArea.h"
#include "platform/physics/CapsuleCollider.h"

#include <glm/geometric.hpp>

#include <filesystem>
#include <string>

namespace qf::test {

class NpcStage : public WeaponRig {
public:
    using WeaponRig::WeaponRig;
    /// With the game's assets, for what needs real clips (their lengths).
    static EngineConfig withAssets() {
        return {.assetsDir = std::filesystem::path(QF_SOURCE_DIR) / "assets", .echoLog = false};
    }
    static constexpr int groundLayer = 20;

    void build(glm::vec3 playerFeet = {0.0f, 0.0f, 10.0f}) {
        buildWeaponRig(playerFeet);
        floor().setLayer(groundLayer);
        camera = &eye->addComponent<CameraControl>();
        camera->playerObj = player;
        camera->weaponObj = holder;
        manager = &make("NPC Manager");
        registry = &manager->addComponent<NpcRegistry>();
        ai = &npc("Neighbour", {0.0f, 0.0f, 0.0f});
    }

    /// An NPC with its agent, attack, damage receiver and body, facing north, set up as the
    /// neighbour is (eyes at 1.6 m).
    AI& npc(std::string name, glm::vec3 at, int faction = 2) {
        SceneObject& o = make(std::move(name));
        o.node().setLocalPosition(at);
        auto& body = o.addComponent<CapsuleCollider>();
        body.setCenter({0.0f, 0.9f, 0.0f});
        body.setRadius(0.3f);
        body.setHeight(1.8f);
        o.addComponent<NavArea>().kind = NavAreaKind::LeftOut; // he moves: no obstacle to himself
        o.addComponent<NavAgent>();
        o.addComponent<NpcAttack>();
        o.addComponent<DamageReceiver>();
        AI& agentAi = o.addComponent<AI>();
        agentAi.factionNum = faction;
        agentAi.eyeHeight = 1.6f;
        return agentAi;
    }

    /// A static box; layer 10 is the walls' layer, which the sight ray tests.
    SceneObject& wall(glm::vec3 centre, glm::vec3 size, int layer = 10) {
        SceneObject& o = box("Wall", centre, size);
        o.setLayer(layer);
        return o;
    }

    WaypointGroup& route(std::initializer_list<glm::vec3> points) {
        SceneObject& group = make("Route");
        auto& waypoints = group.addComponent<WaypointGroup>();
        int i = 0;
        for (glm::vec3 p : points) {
            SceneObject& w = make("Waypoint" + std::to_string(i++), &group);
            w.node().setLocalPosition(p);
            waypoints.waypoints.push_back(&w.node());
        }
        return waypoints;
    }

    /// Past the spawn grace, with the rig settled on the floor.
    void settle() { seconds(1.2); }

    SceneObject& floor() { return *pendingFloor(); }
    glm::vec3 at(const AI& a) const { return a.object().node().position(); }

    CameraControl* camera = nullptr;
    SceneObject* manager = nullptr;
    NpcRegistry* registry = nullptr;
    AI* ai = nullptr;

private:
    SceneObject* pendingFloor() {
        // buildRig() makes the floor first; find it by name among the top objects.
        for (const auto& child : player->parent()->children()) {
            if (child->name == "Floor") return child.get();
        }
        return nullptr;
    }
};

} // namespace qf::test
