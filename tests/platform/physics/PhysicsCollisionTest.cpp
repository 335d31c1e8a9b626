// Collision begin and end calls and what their Contact says.
#include "PhysicsTestWorld.h"

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;
using PhysicsCollisionTest = PhysicsTest;

// Drops a crate on a floor and compares the two Contacts of the same touch. Each side sees itself
// as "own" and the partner as "other", so the normal flips and the velocities swap places.
TEST_F(PhysicsCollisionTest, BeginAndEndReachBothSidesWithTheSolvedVelocity) {
    SceneObject& ground = floor();
    CallLog& floorLog = listen(ground);
    SceneObject& crate = boxObject("Crate", {0, 2, 0});
    Rigidbody& rb = body(crate);
    CallLog& crateLog = listen(crate);
    float fallingAt = 0.0f;
    // Steps until the first call arrives, at most 100 times. fallingAt is read before the step, so
    // it ends up holding the speed just before the landing.
    for (int i = 0; i < 100 && calls.empty(); ++i) {
        fallingAt = rb.velocity.y;
        steps(1);
    }
    ASSERT_EQ(takeCalls(), (Calls{"Floor.begin:Crate", "Crate.begin:Floor"}));
    ASSERT_LT(fallingAt, -3.0f);

    const Contact& onCrate = crateLog.contacts.at(0);
    EXPECT_EQ(onCrate.collider, ground.component<BoxCollider>());
    EXPECT_EQ(onCrate.object, &ground);
    EXPECT_EQ(onCrate.body, nullptr);
    EXPECT_EQ(onCrate.ownCollider, crate.component<BoxCollider>());
    EXPECT_EQ(onCrate.velocity, crateLog.bodyVelocityThen.at(0)) << "the velocity after the solve";
    EXPECT_GT(onCrate.velocity.y, -1.0f) << "the solve stopped the fall";
    EXPECT_NEAR(glm::dot(onCrate.normal, glm::vec3(0, 1, 0)), 1.0f, 1e-3f)
        << "from the floor toward the crate";
    EXPECT_NEAR(onCrate.point.y, 0.0f, 0.05f);

    const Contact& onFloor = floorLog.contacts.at(0);
    EXPECT_EQ(onFloor.object, &crate);
    EXPECT_EQ(onFloor.body, &rb);
    EXPECT_EQ(onFloor.velocity, glm::vec3(0.0f)) << "the floor has no body";
    EXPECT_EQ(onFloor.otherVelocity, onCrate.velocity);
    EXPECT_NEAR(glm::dot(onFloor.normal, glm::vec3(0, -1, 0)), 1.0f, 1e-3f);

    steps(20);
    EXPECT_EQ(takeCalls(), Calls{}) << "no calls while it rests";
    // Moving the node separates the pair; the end calls then come from the next step.
    crate.node().setLocalPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"Floor.end:Crate", "Crate.end:Floor"}));
}

// A pair reports when at least one side has a body, even a kinematic one that is moved by hand.
TEST_F(PhysicsCollisionTest, OnlyPairsWithAMovingSideCall) {
    SceneObject& wall = boxObject("Wall", {0, 0, 0}, {1, 3, 3});
    listen(wall);
    boxObject("Pillar", {0.5f, 0, 0}); // static, overlapping the wall: no calls
    SceneObject& player = object("Player", {-3, 0, 0});
    player.addComponent<CapsuleCollider>();
    body(player).isKinematic = true;
    listen(player);
    steps(3);
    EXPECT_EQ(takeCalls(), Calls{});
    // The capsule's radius of 0.5 reaches x = -0.3 from here, 0.2 past the wall's face at -0.5.
    // From -3 it reaches only -2.5.
    player.node().setLocalPosition({-0.8f, 0, 0});
    steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"Wall.begin:Player", "Player.begin:Wall"})) << "a kinematic side counts";
    player.node().setLocalPosition({-3, 0, 0});
    steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"Wall.end:Player", "Player.end:Wall"}));
}

TEST_F(PhysicsCollisionTest, DisabledColliderEndsItsContactsAtOnce) {
    SceneObject& ground = floor();
    listen(ground);
    SceneObject& crate = boxObject("Crate", {0, 0.5f, 0});
    body(crate);
    listen(crate);
    steps(5);
    ASSERT_EQ(takeCalls(), (Calls{"Floor.begin:Crate", "Crate.begin:Floor"}));
    ground.component<BoxCollider>()->setEnabled(false);
    // No step has run since the collider was disabled, so setEnabled itself delivers the end
    // calls. The order differs from an end found by a step, where the floor comes first.
    EXPECT_EQ(takeCalls(), (Calls{"Crate.end:Floor", "Floor.end:Crate"})) << "the other side first";
    steps(10);
    // The ended pair must not be reported a second time by later steps.
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_LT(crate.node().position().y, 0.4f) << "nothing holds it up now";
}

// The cart has the body and the wheel the collider. Both hear of the touch, the collider's own
// object first; the floor has no listener, so it adds nothing to the log.
TEST_F(PhysicsCollisionTest, CallsReachTheBodysObjectForChildColliders) {
    floor();
    SceneObject& cart = object("Cart", {0, 1, 0});
    body(cart);
    listen(cart);
    SceneObject& wheel = object("Wheel", {0, -0.5f, 0}, &cart);
    wheel.addComponent<SphereCollider>().setRadius(0.25f);
    listen(wheel);
    for (int i = 0; i < 100 && calls.empty(); ++i) steps(1);
    EXPECT_EQ(takeCalls(), (Calls{"Wheel.begin:Floor", "Cart.begin:Floor"}));
}

} // namespace
} // namespace qf::test
