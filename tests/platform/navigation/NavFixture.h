#pragma once
// A small navigation fixture: a 20 x 20 m floor, a wall across it along z = 0, and either a gap at
// the east end of the wall or a 1.2 m doorway at x = 0 filled by a door (marked as a door area or
// not). Built in code the way the scene loader does; the engine's navigation service builds the mesh
// as the scene is installed and moves the agents in the frames.

#include "platform/core/Node.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <optional>

namespace qf::test {

enum class WallKind {
    GapInTheEast, ///< the wall stops at x = 6; the way round is through x in [6, 10]
    DoorArea,     ///< a doorway at x = 0 with a door marked as a door area
    SolidDoor,    ///< a doorway at x = 0 with a plain (static, solid) door
};

class NavTest : public EngineTest {
protected:
    SceneObject& box(const char* name, glm::vec3 position, glm::vec3 size, SceneObject* parent = nullptr) {
        SceneObject& o = make(name, parent);
        o.node().setLocalPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    /// Builds the scene and its mesh, and lets agents join.
    void buildLevel(WallKind kind) {
        box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        if (kind == WallKind::GapInTheEast) {
            box("Wall", {-2.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 0.2f});
        } else {
            box("WallWest", {-5.3f, 1.0f, 0.0f}, {9.4f, 2.0f, 0.2f});
            box("WallEast", {5.3f, 1.0f, 0.0f}, {9.4f, 2.0f, 0.2f});
            box("Lintel", {0.0f, 2.55f, 0.0f}, {1.2f, 0.9f, 0.2f});
            door = &box("Door", {0.0f, 1.05f, 0.0f}, {1.2f, 2.1f, 0.2f});
            if (kind == WallKind::DoorArea) door->addComponent<NavArea>().kind = NavAreaKind::Door;
        }
        install();
        ASSERT_TRUE(nav.hasMesh());
    }

    NavAgent& agentAt(glm::vec3 position) {
        SceneObject& o = engine.createObject("Agent");
        o.node().setPosition(position);
        return o.addComponent<NavAgent>();
    }

    void steps(int count) { frames(count); }

    /// Steps until the agent's path ends (at most `seconds`); the seconds it took, or none.
    std::optional<double> walk(NavAgent& agent, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (!agent.hasPath()) return i / 60.0;
            frames(1);
        }
        return agent.hasPath() ? std::nullopt : std::optional<double>(seconds);
    }

    NavigationWorld& nav = engine.service<NavigationWorld>();
    SceneObject* door = nullptr;
};

} // namespace qf::test
