// The fixed step as a whole: a steady scene steps without allocating.
#include "PhysicsTestWorld.h"

#include "support/AllocationCounter.h"

namespace qf::test {
namespace {

using PhysicsStepTest = PhysicsTest;

/// Counts physics calls without allocating.
class CallCounter : public Component {
public:
    int count = 0;
    void onTriggerEnter(Collider&) override { ++count; }
    void onTriggerStay(Collider&) override { ++count; }
    void onTriggerExit(Collider&) override { ++count; }
    void onCollisionBegin(const Contact&) override { ++count; }
    void onCollisionEnd(const Contact&) override { ++count; }
};

TEST_F(PhysicsStepTest, SteadyStepsAllocateNothing) {
    floor();
    for (int i = 0; i < 50; ++i)
        boxObject("Wall", {static_cast<float>(i % 10) * 3, 1, static_cast<float>(i / 10) * 3});
    for (int i = 0; i < 5; ++i) {
        SceneObject& crate = boxObject("Crate", {static_cast<float>(i) * 3 + 1.5f, 0.5f, -5});
        body(crate);
        boxObject("Zone", {static_cast<float>(i) * 3 + 1.5f, 0.5f, -8}, glm::vec3(2), true);
    }
    SceneObject& player = object("Player", {0, 1, -8}); // walks through the zones
    player.addComponent<CapsuleCollider>();
    body(player).isKinematic = true;
    auto& counter = player.addComponent<CallCounter>();
    auto walk = [&](int count) {
        for (int i = 0; i < count; ++i) {
            player.node().localPosition.x = 7.0f + 6.0f * std::sin(0.05f * static_cast<float>(i));
            steps(1);
        }
    };
    walk(200); // warm up: every buffer reaches its working size
    int before = counter.count;
    std::size_t allocations = 0;
    {
        CountAllocations counting;
        walk(200);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(counter.count, before + 200) << "the walk makes calls";
}

} // namespace
} // namespace qf::test
