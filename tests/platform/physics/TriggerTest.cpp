// Trigger calls: enter, stay and exit per step, their order, who receives them, and the exits a
// collider makes when it leaves the world.
#include "PhysicsTestWorld.h"

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    /// A body ("Body") whose collider sits on a child object ("Hull"), sliding along +x at
    /// 5 m/s without gravity. Both objects log their calls.
    SceneObject& slider(float x) {
        SceneObject& root = object("Body", {x, 0, 0});
        Rigidbody& rb = body(root, false);
        rb.velocity = {5, 0, 0};
        SceneObject& hull = object("Hull", {}, &root);
        box(hull, glm::vec3(0.5f));
        listen(root);
        listen(hull);
        return root;
    }
    SceneObject& zone(const std::string& name, glm::vec3 at, glm::vec3 size) {
        SceneObject& z = boxObject(name, at, size, true);
        listen(z);
        return z;
    }
};

TEST_F(TriggerTest, EnterStayExitReachBothSidesAndTheBodysObject) {
    zone("Zone", {}, glm::vec3(2));
    slider(-1.5f);
    std::vector<Calls> perStep;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        perStep.push_back(takeCalls());
    }
    const Calls enter{"Zone.enter:Hull", "Hull.enter:Zone", "Body.enter:Zone"};
    const Calls stay{"Zone.stay:Hull", "Hull.stay:Zone", "Body.stay:Zone"};
    const Calls exit{"Zone.exit:Hull", "Hull.exit:Zone", "Body.exit:Zone"};
    // The hull's near face reaches the zone (x = -1) after 2.5 steps, its far face leaves at x = 1
    // after 27.5 steps.
    for (int i = 0; i < 30; ++i) {
        Calls expected = i < 2 ? Calls{} : i == 2 ? enter : i < 27 ? stay : i == 27 ? exit : Calls{};
        EXPECT_EQ(perStep[static_cast<std::size_t>(i)], expected) << "step " << i + 1;
    }
}

TEST_F(TriggerTest, EachKindInTurnThenInCreationOrder) {
    zone("Old", {0, 0, 0}, glm::vec3(2));
    zone("New", {2.1f, 0, 0}, glm::vec3(2)); // from x = 1.1, clear of Old
    slider(0.4f);
    steps(1);
    takeCalls();
    // Inside Old from the start; the hull's far face passes New's near face in the 5th step.
    for (int i = 0; i < 4; ++i) steps(1);
    EXPECT_EQ(takeCalls(),
              (Calls{"Old.stay:Hull", "Hull.stay:Old", "Body.stay:Old", "Old.stay:Hull", "Hull.stay:Old",
                     "Body.stay:Old", "Old.stay:Hull", "Hull.stay:Old", "Body.stay:Old", "New.enter:Hull",
                     "Hull.enter:New", "Body.enter:New", "Old.stay:Hull", "Hull.stay:Old", "Body.stay:Old"}))
        << "in one step the enter comes before the stay, although Old is older";
}

TEST_F(TriggerTest, TriggerReportsStaticAndKinematicColliders) {
    zone("Zone", {}, glm::vec3(2));
    boxObject("Crate", {0.5f, 0, 0}); // static and solid
    SceneObject& player = object("Player", {-5, 0, 0});
    player.addComponent<CapsuleCollider>();
    body(player).isKinematic = true;
    steps(1);
    EXPECT_EQ(takeCalls(), Calls{"Zone.enter:Crate"});
    player.node().setLocalPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"Zone.enter:Player", "Zone.stay:Crate"})) << "enters before stays";
}

TEST_F(TriggerTest, LeavingTheWorldEndsOverlapsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& zone, SceneObject& player)> leave;
        Calls atOnce;    ///< calls inside the leaving call
        Calls nextFrame; ///< calls of the next frame
    };
    // The other side hears first, then the side that left.
    const Calls zoneLeaves{"Player.exit:Zone", "Zone.exit:Player"};
    const Calls playerLeaves{"Zone.exit:Player", "Player.exit:Zone"};
    const std::vector<Case> cases{
        {"zone collider disabled",
         [](SceneObject& z, SceneObject&) { z.component<BoxCollider>()->setEnabled(false); },
         zoneLeaves,
         {}},
        {"player collider disabled",
         [](SceneObject&, SceneObject& p) { p.component<CapsuleCollider>()->setEnabled(false); },
         playerLeaves,
         {}},
        {"player deactivated", [](SceneObject&, SceneObject& p) { p.setActive(false); }, playerLeaves, {}},
        {"zone's parent deactivated",
         [](SceneObject& z, SceneObject&) { z.parent()->setActive(false); },
         zoneLeaves,
         {}},
        // Destruction waits for the end of the frame, after that frame's step.
        {"player destroyed",
         [this](SceneObject&, SceneObject& p) { engine.destroy(p); },
         {},
         {"Zone.stay:Player", "Player.stay:Zone", "Zone.exit:Player", "Player.exit:Zone"}},
        {"zone collider destroyed",
         [this](SceneObject& z, SceneObject&) { engine.destroy(*z.component<BoxCollider>()); },
         {},
         {"Zone.stay:Player", "Player.stay:Zone", "Player.exit:Zone", "Zone.exit:Player"}},
    };
    for (const Case& c : cases) {
        SceneObject& holder = object("Holder");
        SceneObject& z = boxObject("Zone", {}, glm::vec3(2), true);
        z.setParent(holder);
        listen(z);
        SceneObject& player = object("Player");
        player.addComponent<CapsuleCollider>();
        listen(player);
        Ref<SceneObject> playerRef = &player;
        steps(2);
        ASSERT_EQ(takeCalls(),
                  (Calls{"Zone.enter:Player", "Player.enter:Zone", "Zone.stay:Player", "Player.stay:Zone"}))
            << c.name;
        c.leave(z, player);
        EXPECT_EQ(takeCalls(), c.atOnce) << c.name;
        steps(1);
        EXPECT_EQ(takeCalls(), c.nextFrame) << c.name;
        steps(1);
        EXPECT_EQ(takeCalls(), Calls{}) << c.name << ": nothing more";
        engine.destroy(holder);
        if (SceneObject* left = playerRef.get()) engine.destroy(*left);
        steps(1);
        takeCalls();
    }
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    zone("Zone", {}, glm::vec3(2));
    SceneObject& player = object("Player");
    auto& capsule = player.addComponent<CapsuleCollider>();
    steps(1);
    capsule.setEnabled(false);
    capsule.setEnabled(true);
    EXPECT_EQ(takeCalls(), (Calls{"Zone.enter:Player", "Zone.exit:Player"}));
    steps(1);
    EXPECT_EQ(takeCalls(), Calls{"Zone.enter:Player"});
}

/// Deactivates another object from inside its own enter call.
class Deactivator : public Component {
public:
    Ref<SceneObject> target;
    void onTriggerEnter(Collider&) override {
        if (auto* t = target.get()) t->setActive(false);
    }
};

TEST_F(TriggerTest, CollidersTakenOutDuringCallsGetNoLaterCalls) {
    SceneObject& first = zone("First", {-1, 0, 0}, glm::vec3(1.6f));
    zone("Second", {1, 0, 0}, glm::vec3(1.6f)); // apart from First; the player overlaps both
    SceneObject& player = object("Player");
    player.addComponent<CapsuleCollider>();
    listen(player);
    first.addComponent<Deactivator>().target = &player;
    steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"First.enter:Player", "First.exit:Player", "Player.exit:First"}))
        << "the player left inside First's enter call: its side of that enter is not made, and it never "
           "enters Second";
    steps(1);
    EXPECT_EQ(takeCalls(), Calls{});
}

} // namespace
} // namespace qf::test
