// Rigid bodies: falling and landing, kinematic switches at run time, impulses, teleports, and
// the fixed step's dependence on scaled time.
#include "PhysicsTestWorld.h"

namespace qf::test {
namespace {

using RigidbodyTest = PhysicsTest;

// A step is 0.02 s, so 100 steps give 2 s; a 2.5 m drop takes about 0.7 s at Earth gravity, and
// the rest is time to settle. The unit crate rests with its centre half a metre above the floor's
// top at y = 0.
TEST_F(RigidbodyTest, FallingBodyLandsOnStaticFloor) {
    floor();
    SceneObject& crate = boxObject("Crate", {0.0f, 3.0f, 0.0f});
    Rigidbody& rb = body(crate);
    steps(100);
    EXPECT_NEAR(crate.node().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.velocity.y, 0.0f, 0.05f);
    EXPECT_NEAR(crate.node().position().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, LandsOnMeshFloors) {
    struct Case {
        const char* name;
        MeshPrimitive primitive;
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
    };
    // The quad's two triangles share the diagonal from vertex 0 to vertex 2 and are wound alike,
    // with both normals along +y, toward the falling ball.
    const std::vector<Case> cases{
        {"plane primitive", MeshPrimitive::Plane, {}, {}},
        {"cube primitive", MeshPrimitive::Cube, {}, {}},
        {"inline quad",
         MeshPrimitive::None,
         {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
         {0, 1, 2, 0, 2, 3}},
    };
    // Each ground and its ball get their own stretch of x, so all three cases run in one world and
    // share the same 100 steps.
    float x = 0.0f;
    for (const Case& c : cases) {
        SceneObject& ground = object(std::string("Ground ") + c.name, {x, 0.0f, 0.0f});
        if (c.primitive == MeshPrimitive::Cube) ground.node().setLocalPosition({x, -0.5f, 0.0f}); // top at 0
        ground.node().setLocalScale(c.primitive == MeshPrimitive::None ? glm::vec3(1.0f)
                                                                       : glm::vec3(4.0f, 1.0f, 4.0f));
        auto& mesh = ground.addComponent<MeshCollider>();
        if (c.primitive == MeshPrimitive::None)
            mesh.setMesh(c.vertices, c.triangles);
        else
            mesh.setPrimitive(c.primitive);
        SceneObject& ball = object(std::string("Ball on ") + c.name, {x, 2.0f, 0.0f});
        ball.addComponent<SphereCollider>().setRadius(0.25f);
        body(ball);
        x += 30.0f;
    }
    // A ball of radius 0.25 on a surface at y = 0 comes to rest with its centre at 0.25.
    steps(100);
    for (const Case& c : cases)
        EXPECT_NEAR(engine.findObject(std::string("Ball on ") + c.name)->node().position().y, 0.25f, 0.03f)
            << c.name;
}

TEST_F(RigidbodyTest, BrokenMeshIsReportedAndLeftOut) {
    SceneObject& ground = object("Ground");
    auto& mesh = ground.addComponent<MeshCollider>();
    EXPECT_EQ(engine.log().size(), 0u) << "a mesh not given yet is empty, not broken";
    // Two vertices allow only indices 0 and 1. The expected message gives the position in the
    // index list first, then the value found there: entry 2 holds 2.
    mesh.setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    steps(2);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "MeshCollider on \"Ground\": triangle index 2 is 2"));
    EXPECT_EQ(engine.log().size(), 1u) << "reported once";
    // The broken collider is still counted as registered; it just has nothing for a ray to hit.
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_FALSE(physics().raycast({0.5f, 1.0f, 0.0f}, {0, -1, 0}));
    // The triangle covers the half of the square where z >= x, so the ray at x = -0.5, z = 0 goes
    // through it.
    mesh.setMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2});
    steps(1);
    EXPECT_TRUE(physics().raycast({-0.5f, 1.0f, 0.0f}, {0, -1, 0}))
        << "a fixed mesh is built from the next step";
}

TEST_F(RigidbodyTest, KinematicSwitchesAtRunTime) {
    floor();
    SceneObject& crate = boxObject("Crate", {0.0f, 5.0f, 0.0f});
    Rigidbody& rb = body(crate);
    steps(10);
    float fallen = crate.node().position().y;
    ASSERT_LT(fallen, 5.0f);

    // The switch happens in mid-fall, so holding `fallen` shows that neither gravity nor the speed
    // gained so far moves the body any more.
    rb.isKinematic = true;
    steps(10);
    EXPECT_NEAR(crate.node().position().y, fallen, 1e-4f) << "a kinematic body holds its node's pose";
    crate.node().setLocalPosition({2.0f, 3.0f, 0.0f});
    steps(5);
    // Compared exactly: the node is the source of the pose here, and a step must not write back
    // even a slightly rounded one.
    EXPECT_EQ(crate.node().position(), glm::vec3(2.0f, 3.0f, 0.0f)) << "and follows its node";
    ASSERT_TRUE(physics().raycast({2.0f, 10.0f, 0.0f}, {0, -1, 0}));
    // The collider has moved along with the node: its top is at 3 + 0.5, and 10 - 3.5 = 6.5.
    EXPECT_NEAR(physics().raycast({2.0f, 10.0f, 0.0f}, {0, -1, 0})->distance, 6.5f, 1e-3f);

    // Ten steps are 0.2 s, enough at Earth gravity to fall about 0.2 m and reach about 2 m/s, well
    // past both limits below.
    rb.isKinematic = false;
    steps(10);
    EXPECT_LT(crate.node().position().y, 3.0f - 0.1f) << "dynamic again, it falls";
    EXPECT_LT(rb.velocity.y, -1.0f);
    steps(100);
    EXPECT_NEAR(crate.node().position().y, 0.5f, 0.02f) << "and lands";
}

// The pusher travels 50 * 0.05 = 2.5 m, from x = -2 to 0.5. Unit boxes touch when their centres
// are 1 m apart, so contact comes at x = -1, after about 20 steps, and the crate should end near
// 1.5. The limit of 0.95 leaves 5 cm for overlap in the solver.
TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOne) {
    floor();
    SceneObject& pusher = boxObject("Pusher", {-2.0f, 0.5f, 0.0f});
    body(pusher).isKinematic = true;
    SceneObject& crate = boxObject("Crate", {0.0f, 0.5f, 0.0f});
    body(crate).mass = 0.5f;
    steps(5);
    for (int i = 0; i < 50; ++i) {
        pusher.node().setLocalPosition(pusher.node().localPosition() +
                                       glm::vec3(0.05f, 0.0f, 0.0f)); // 2.5 m/s
        steps(1);
    }
    EXPECT_GT(crate.node().position().x, 1.0f);
    EXPECT_GE(crate.node().position().x - pusher.node().position().x, 0.95f) << "pushed, not passed through";
}

// The change is impulse / mass: an impulse of 2 on a mass of 4 adds 0.5 m/s. The new velocity must
// be readable right after the call, and the next step must then move the body by it: (1, 0, 2) m/s
// over 0.02 s is (0.02, 0, 0.04).
TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        glm::vec3 impulse;
        glm::vec3 change;
    };
    const Case cases[] = {
        {1.0f, {0, 0, 2}, {0, 0, 2}}, {4.0f, {0, 0, 2}, {0, 0, 0.5f}}, {0.5f, {1, -1, 0}, {2, -2, 0}}};
    for (const Case& c : cases) {
        SceneObject& puck = boxObject("Puck", {});
        // No gravity, so the impulse is the only thing that changes the velocity.
        Rigidbody& rb = body(puck, false);
        rb.mass = c.mass;
        rb.velocity = {1.0f, 0.0f, 0.0f};
        steps(1);
        rb.addImpulse(c.impulse);
        glm::vec3 expected = glm::vec3(1.0f, 0.0f, 0.0f) + c.change;
        EXPECT_EQ(rb.velocity, expected) << "mass " << c.mass << ": the velocity changes at once";
        glm::vec3 before = puck.node().position();
        steps(1);
        EXPECT_NEAR(glm::length(rb.velocity - expected), 0.0f, 1e-4f) << "mass " << c.mass;
        EXPECT_NEAR(glm::length(puck.node().position() - before - expected * 0.02f), 0.0f, 1e-4f);
        EXPECT_NEAR(rb.speed(), glm::length(expected), 1e-4f);
        // The pucks all start at the origin. Destruction takes effect at the end of a frame, so
        // one step is run to clear this puck before the next is made, or the two would collide.
        engine.destroy(puck);
        steps(1);
    }
}

// Gravity is left on for this body, so the unchanged position shows that a kinematic body ignores
// both the impulse and gravity.
TEST_F(RigidbodyTest, ImpulseLeavesKinematicBodyAlone) {
    SceneObject& lift = boxObject("Lift", {});
    Rigidbody& rb = body(lift);
    rb.isKinematic = true;
    rb.addImpulse({0.0f, 10.0f, 0.0f});
    EXPECT_EQ(rb.velocity, glm::vec3(0.0f));
    steps(3);
    EXPECT_EQ(lift.node().position(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, MovingDynamicBodyInCodeTeleportsItKeepingVelocity) {
    SceneObject& puck = boxObject("Puck", {});
    Rigidbody& rb = body(puck, false);
    rb.velocity = {0.0f, 0.0f, 1.0f};
    steps(5);
    // Five steps at 1 m/s have brought the puck to z = 0.1, and this sets z back to 0. The
    // following step adds 0.02, so a z of 0.02 rather than 0.12 shows that the body started from
    // the new pose and kept its velocity.
    puck.node().setLocalPosition({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(puck.node().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(puck.node().position().z, 0.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity.z, 1.0f, 1e-4f);
    // Checks that queries see the body at its new place, not only that the node reads back
    // correctly.
    auto hit = physics().raycast({10.0f, 5.0f, 0.02f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &rb);
}

// The body sits on the parent and the only collider on its child. Ten steps at 2 m/s move the
// parent by 0.4 m, and the child follows through the hierarchy with its local position untouched.
// The ray finds the child's box at its top, y = 1.5, hence 5 - 1.5 = 3.5.
TEST_F(RigidbodyTest, BodyCarriesCollidersOnChildObjectsAndWritesItsNode) {
    SceneObject& cart = object("Cart", {0.0f, 0.0f, 0.0f});
    Rigidbody& rb = body(cart, false);
    SceneObject& hull = object("Hull", {0.0f, 1.0f, 0.0f}, &cart);
    auto& hullBox = box(hull);
    rb.velocity = {2.0f, 0.0f, 0.0f};
    steps(10);
    EXPECT_NEAR(cart.node().position().x, 0.4f, 1e-4f);
    EXPECT_EQ(hull.node().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f))
        << "the child keeps its place on the body";
    EXPECT_EQ(hullBox.attachedRigidbody(), &rb);
    auto hit = physics().raycast({0.4f, 5.0f, 0.0f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &hullBox);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RigidbodyTest, RemovingBodyLeavesItsCollidersStatic) {
    SceneObject& cart = object("Cart");
    auto& rb = body(cart, false);
    auto& hull = box(cart);
    rb.velocity = {1.0f, 0.0f, 0.0f};
    steps(10);
    // The component is disabled, not removed. The collider must drop its link to the body at once,
    // before another step runs, and stay in the world where the body left it, still open to
    // queries.
    rb.setEnabled(false);
    EXPECT_EQ(hull.attachedRigidbody(), nullptr);
    glm::vec3 at = cart.node().position();
    steps(10);
    EXPECT_EQ(cart.node().position(), at);
    EXPECT_TRUE(physics().raycast(at + glm::vec3(0.0f, 5.0f, 0.0f), {0, -1, 0}));
    EXPECT_EQ(physics().bodyCount(), 0u);
}

// The 4 m zone spans y from 1 to 5, and the crate falls only a few centimetres in five steps, so
// it stays inside throughout. Only the crate is listened to, so the zone's own calls do not
// appear.
TEST_F(RigidbodyTest, TimeScaleZeroFreezesBodiesAndCalls) {
    floor();
    SceneObject& crate = boxObject("Crate", {0.0f, 3.0f, 0.0f});
    Rigidbody& rb = body(crate);
    boxObject("Zone", {0.0f, 3.0f, 0.0f}, glm::vec3(4.0f), true);
    listen(crate);
    steps(5);
    // Also empties the log of the enter and stay calls so far, so the later looks start from
    // nothing.
    ASSERT_FALSE(takeCalls().empty());
    glm::vec3 at = crate.node().position();
    glm::vec3 velocity = rb.velocity;

    engine.clock().setTimeScale(0.0);
    // Frames still run, but scaled time does not advance, so no fixed step comes due; position and
    // velocity are compared exactly for that reason.
    steps(20);
    EXPECT_EQ(crate.node().position(), at);
    EXPECT_EQ(rb.velocity, velocity);
    EXPECT_TRUE(takeCalls().empty()) << "no step, no stay calls";

    engine.clock().setTimeScale(1.0);
    steps(1);
    EXPECT_LT(crate.node().position().y, at.y);
    // A stay rather than a new enter: the overlap is remembered across the pause.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Crate.stay:Zone"});
}

} // namespace
} // namespace qf::test
