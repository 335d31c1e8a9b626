// The fixed step as a whole: a steady scene steps without allocating. (A trigger overlapping a
// body made of a compound shape is the exception: Bullet's contact test allocates the compound's
// child algorithms on each call; docs/physics.md notes it.)
#include "PhysicsTestWorld.h"

#include "support/AllocationCounter.h"

namespace qf::test {
namespace {

using PhysicsStepTest = PhysicsTest;

TEST_F(PhysicsStepTest, SteadyStepsAllocateNothingWhileNoTriggerHoldsABody) {
    floor();
    for (int i = 0; i < 50; ++i)
        boxObject("Wall", {static_cast<float>(i % 10) * 3, 1, static_cast<float>(i / 10) * 3});
    for (int i = 0; i < 5; ++i) {
        SceneObject& crate = boxObject("Crate", {static_cast<float>(i) * 3 + 1.5f, 0.5f, -5});
        body(crate);
        boxObject("Zone", {static_cast<float>(i) * 3 + 1.5f, 0.5f, -8}, glm::vec3(2), true);
    }
    SceneObject& player = object("Player", {0, 1, -3}); // walks among the walls, clear of the zones
    player.addComponent<CapsuleCollider>();
    body(player).isKinematic = true;
    auto walk = [&](int count) {
        for (int i = 0; i < count; ++i) {
            player.node().setLocalPosition({7.0f + 6.0f * std::sin(0.05f * static_cast<float>(i)),
                                            player.node().localPosition().y,
                                            player.node().localPosition().z});
            steps(1);
        }
    };
    walk(200); // warm up: every buffer reaches its working size
    std::size_t allocations = 0;
    {
        CountAllocations counting;
        walk(200);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace qf::test
