// A trigger and a static collider that both stay put are not tested again each step; these are
// the changes that must still reach the calls: either side moved (itself or through a parent),
// resized, made solid, disabled, deactivated, destroyed and brought back, and a trigger reparented below
// something that moves.
#include "PhysicsTestWorld.h"

#include <functional>

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;

class TriggerCacheTest : public PhysicsTest {};

TEST_F(TriggerCacheTest, ChangesOfAStaticPairReachTheCalls) {
    using Act = std::function<void(SceneObject & zone, SceneObject & wall)>;
    struct Case {
        const char* name;
        Act leave;
        Calls atOnce;   ///< inside the leaving call
        Calls nextStep; ///< of the step after it
        Act comeBack;   ///< undoes it (none for a destroy); the next step enters again
    };
    const Calls exitsWallFirst{"Wall.exit:Zone", "Zone.exit:Wall"};
    const Calls exitsZoneFirst{"Zone.exit:Wall", "Wall.exit:Zone"};
    const Calls stays{"Zone.stay:Wall", "Wall.stay:Zone"};
    auto moveWall = [](glm::vec3 to) {
        return [to](SceneObject&, SceneObject& w) { w.node().setLocalPosition(to); };
    };
    auto sizeWall = [](glm::vec3 size) {
        return [size](SceneObject&, SceneObject& w) { w.component<BoxCollider>()->setSize(size); };
    };
    auto moveHolder = [](glm::vec3 to) {
        return [to](SceneObject&, SceneObject& w) { w.parent()->node().setLocalPosition(to); };
    };
    auto enableWall = [](bool on) {
        return [on](SceneObject&, SceneObject& w) { w.component<BoxCollider>()->setEnabled(on); };
    };
    const std::vector<Case> cases{
        {"wall moved out", moveWall({5, 0, 0}), {}, exitsZoneFirst, moveWall({1.4f, 0, 0})},
        {"wall's parent moved", moveHolder({0, 5, 0}), {}, exitsZoneFirst, moveHolder({})},
        {"wall shrunk clear of the zone", sizeWall({0.5f, 1, 1}), {}, exitsZoneFirst, sizeWall({1, 1, 1})},
        {"zone moved off",
         [](SceneObject& z, SceneObject&) {
             z.node().setLocalPosition({0, 0, 5});
         },
         {},
         exitsZoneFirst,
         [](SceneObject& z, SceneObject&) { z.node().setLocalPosition({}); }},
        {"wall disabled", enableWall(false), exitsZoneFirst, {}, enableWall(true)},
        // Two static solids never pair.
        {"zone made solid",
         [](SceneObject& z, SceneObject&) { z.component<BoxCollider>()->setTrigger(false); },
         {},
         exitsZoneFirst,
         [](SceneObject& z, SceneObject&) { z.component<BoxCollider>()->setTrigger(true); }},
        {"wall deactivated",
         [](SceneObject&, SceneObject& w) { w.setActive(false); },
         exitsZoneFirst,
         {},
         [](SceneObject&, SceneObject& w) { w.setActive(true); }},
        {"zone disabled",
         [](SceneObject& z, SceneObject&) { z.component<BoxCollider>()->setEnabled(false); },
         exitsWallFirst,
         {},
         [](SceneObject& z, SceneObject&) { z.component<BoxCollider>()->setEnabled(true); }},
        // Destruction takes effect at the end of the frame, after that frame's step.
        {"wall destroyed",
         [this](SceneObject&, SceneObject& w) { engine.destroy(w); },
         {},
         {"Zone.stay:Wall", "Wall.stay:Zone", "Zone.exit:Wall", "Wall.exit:Zone"},
         nullptr},
    };
    for (const Case& c : cases) {
        SceneObject& zone = boxObject("Zone", {}, glm::vec3(2), true);
        listen(zone);
        SceneObject& holder = object("Holder");
        // Reaches 0.1 m into the zone, whose faces are at x = ±1.
        SceneObject& wall = boxObject("Wall", {1.4f, 0, 0});
        wall.setParent(holder);
        listen(wall);
        steps(2);
        ASSERT_EQ(takeCalls(),
                  (Calls{"Zone.enter:Wall", "Wall.enter:Zone", "Zone.stay:Wall", "Wall.stay:Zone"}))
            << c.name;
        c.leave(zone, wall);
        EXPECT_EQ(takeCalls(), c.atOnce) << c.name;
        steps(1);
        EXPECT_EQ(takeCalls(), c.nextStep) << c.name;
        steps(1);
        EXPECT_EQ(takeCalls(), Calls{}) << c.name << ": apart";
        if (c.comeBack) {
            c.comeBack(zone, wall);
            steps(2);
            Calls back{"Zone.enter:Wall", "Wall.enter:Zone"};
            back.insert(back.end(), stays.begin(), stays.end());
            EXPECT_EQ(takeCalls(), back) << c.name << ": back again";
        }
        engine.destroy(zone);
        engine.destroy(holder);
        steps(1);
        takeCalls();
    }
}

TEST_F(TriggerCacheTest, TriggerReparentedBelowAMovingParentFollowsIt) {
    for (bool carriedByBody : {false, true}) {
        SCOPED_TRACE(carriedByBody ? "the parent is a kinematic body" : "the parent is moved by code");
        boxObject("Crate", {3, 0, 0});
        SceneObject& cart = object("Cart", {-3, 0, 0});
        if (carriedByBody) body(cart).isKinematic = true;
        SceneObject& zone = boxObject("Zone", {-3, 0, 0}, glm::vec3(1), true);
        listen(zone);
        steps(1);
        zone.setParent(cart);
        std::vector<Calls> perStep;
        for (int i = 0; i < 14; ++i) { // 0.5 m a step, from x = -3 to 4
            cart.node().setLocalPosition({-3.0f + 0.5f * static_cast<float>(i + 1), 0, 0});
            steps(1);
            perStep.push_back(takeCalls());
        }
        // The zone (1 m) overlaps the crate (2.5 to 3.5) while its centre is between 2 and 4,
        // faces flush at either end not counting: centres 2.5 to 3.5, steps 11 to 13.
        for (int i = 0; i < 14; ++i) {
            Calls expected = i < 10    ? Calls{}
                             : i == 10 ? Calls{"Zone.enter:Crate"}
                             : i < 13  ? Calls{"Zone.stay:Crate"}
                                       : Calls{"Zone.exit:Crate"};
            EXPECT_EQ(perStep[static_cast<std::size_t>(i)], expected) << "step " << i + 1;
        }
        engine.destroy(*engine.findObject("Crate"));
        engine.destroy(cart);
        steps(1);
    }
}

} // namespace
} // namespace qf::test
