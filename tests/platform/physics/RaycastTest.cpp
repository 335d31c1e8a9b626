// Queries: every hit along a ray with masks and triggers, the first hit, line tests and sphere casts.
#include "PhysicsTestWorld.h"

namespace qf::test {
namespace {

// Lays out one row of colliders along +z that the tests share, so an expected result follows from
// a box's centre and its half size of 0.5.
class RaycastTest : public PhysicsTest {
protected:
    // Along +z from the origin: Near (layer 0) at 2, Door (13) at 4, Zone (a trigger) at 6 and
    // Hull (9, on a body's child) at 8, each a unit box; Off (inactive), Disabled (its collider
    // switched off) and Far (beyond 20 m) are never hit.
    void SetUp() override {
        boxObject("Near", {0, 0, 2});
        boxObject("Door", {0, 0, 4}).setLayer(13);
        boxObject("Zone", {0, 0, 6}, glm::vec3(1), true);
        SceneObject& cart = object("Cart", {0, 0, 8});
        // Without gravity the cart stays at z = 8 through the step in SetUp.
        cartBody = &body(cart, false);
        // The cart has no collider of its own: a hit there names Hull as the object and the cart's
        // Rigidbody as the body.
        SceneObject& part = object("Hull", {}, &cart);
        part.setLayer(9);
        box(part);
        boxObject("Off", {0, 0, 10}).setActive(false);
        boxObject("Disabled", {0, 0, 12}).component<BoxCollider>()->setEnabled(false);
        boxObject("Far", {0, 0, 30});
        steps(1);
    }

    // Keeps the order of the hits, so comparing names also checks that they come nearest first.
    std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& hit : hits) out.push_back(hit.object->name);
        return out;
    }

    Rigidbody* cartBody = nullptr;
};

TEST_F(RaycastTest, AllHitsNearestFirstThroughMasksAndTriggers) {
    using Names = std::vector<std::string>;
    struct Case {
        std::uint32_t mask;
        QueryTriggers triggers;
        Names expected;
    };
    const Case cases[] = {
        {LayerMask::everything, QueryTriggers::Collide, {"Near", "Door", "Zone", "Hull"}},
        {~LayerMask::of(13), QueryTriggers::Collide, {"Near", "Zone", "Hull"}},
        {LayerMask::everything, QueryTriggers::Ignore, {"Near", "Door", "Hull"}},
        {LayerMask::of(9), QueryTriggers::Collide, {"Hull"}},
        {LayerMask::nothing, QueryTriggers::Collide, {}},
    };
    // The direction has length 2 on purpose of the check: were it not normalised, a 20 m ray would
    // reach z = 40 and also report Far, whose near face is at 29.5.
    for (const Case& c : cases)
        EXPECT_EQ(names(physics().raycastAll({0, 0, 0}, {0, 0, 2}, 20.0f, c.mask, c.triggers)), c.expected)
            << "mask " << std::hex << c.mask;

    auto hits = physics().raycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
    // Must stop the test on a wrong count, since the lines below index up to hits[3] and read four
    // distances.
    ASSERT_EQ(hits.size(), 4u);
    // Near faces of the unit boxes: centre minus 0.5, so Near at 2 gives 1.5. The ray starts at z
    // = 0, so the same numbers serve for the hit point's z.
    const float distances[] = {1.5f, 3.5f, 5.5f, 7.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f) << hits[i].object->name;
        EXPECT_NEAR(hits[i].point.z, distances[i], 1e-4f);
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(hits[i].node, &hits[i].object->node());
        EXPECT_EQ(hits[i].collider, hits[i].object->component<BoxCollider>());
    }
    EXPECT_EQ(hits[3].body, cartBody) << "a body's part names its body";
    EXPECT_EQ(hits[0].body, nullptr);

    // This overload fills the caller's vector and returns the count. At 4 m the ray takes in the
    // faces at 1.5 and 3.5 and ends before Zone's at 5.5.
    std::vector<RaycastHit> reused;
    EXPECT_EQ(physics().raycastAll(reused, {0, 0, 0}, {0, 0, 1}, 4.0f), 2u) << "stops at its length";
    EXPECT_EQ(names(reused), (Names{"Near", "Door"}));
}

TEST_F(RaycastTest, FirstHitAndLineTests) {
    auto first = physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->name, "Near");
    // The mask hides Near, so the first hit is the Door behind it rather than nothing.
    auto door = physics().raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::unlimited, LayerMask::of(13));
    ASSERT_TRUE(door);
    EXPECT_NEAR(door->distance, 3.5f, 1e-4f);
    auto fromInside = physics().raycast({0, 0, 2}, {0, 0, 1});
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->object->name, "Door") << "a ray that starts inside a collider misses it";
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
    // One metre ends short of Near's face at 1.5.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 1.0f));

    // Line tests take two end points, not a direction and length. The line to z = 3 crosses Near's
    // face at 1.5, and the line to z = 1 stops before it. With only layer 13 in the mask Near no
    // longer counts, and 3.4 falls just short of Door's face at 3.5. From 5 to 6 the only face is
    // Zone's at 5.5, so ignoring triggers turns that hit into a miss.
    EXPECT_TRUE(physics().lineTest({0, 0, 0}, {0, 0, 3}));
    EXPECT_FALSE(physics().lineTest({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(physics().lineTest({0, 0, 0}, {0, 0, 3.4f}, LayerMask::of(13)));
    EXPECT_TRUE(physics().lineTest({0, 0, 5}, {0, 0, 6}));
    EXPECT_FALSE(physics().lineTest({0, 0, 5}, {0, 0, 6}, LayerMask::everything, QueryTriggers::Ignore));
}

// The distance is how far the sphere's centre travels before touching: near face minus radius
// minus start. Toward Zone that is 5.5 - 0.4 - 5 = 0.1; with triggers ignored, Hull gives 7.5 -
// 0.4 - 5 = 2.1. Unlike a ray, a sphere that starts inside or touching a collider reports it, at
// distance 0.
TEST_F(RaycastTest, SphereCasts) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        float radius;
        QueryTriggers triggers;
        const char* expected;
        float distance;
    };
    // The radius of 0.4 at z = 5 matters: the sphere reaches back to 4.6 and so clears Door, whose
    // far face is at 4.5. A radius of 0.5 would start out touching it. A null expected name stands
    // for no hit.
    const Case cases[] = {
        {"from clear space", {0, 0, 0}, 0.5f, QueryTriggers::Collide, "Near", 1.0f},
        {"starting inside", {0, 0, 2}, 0.5f, QueryTriggers::Collide, "Near", 0.0f},
        {"starting touching", {0, 0, 1}, 0.5f, QueryTriggers::Collide, "Near", 0.0f},
        {"toward a trigger", {0, 0, 5}, 0.4f, QueryTriggers::Collide, "Zone", 0.1f},
        {"past a trigger", {0, 0, 5}, 0.4f, QueryTriggers::Ignore, "Hull", 2.1f},
        {"beside everything", {3, 0, 0}, 0.5f, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        auto hit =
            physics().sphereCast(c.origin, c.radius, {0, 0, 1}, 20.0f, LayerMask::everything, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->object->name, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.name;
    }
}

} // namespace
} // namespace qf::test
