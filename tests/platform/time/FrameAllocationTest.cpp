// The steady-state frame loop allocates nothing: updates, sleeping and waking routines, delayed
// calls that are not due.
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace qf {
namespace {

class Busy : public Component {
public:
    int updates = 0;
    int wakes = 0;
    void onUpdate() override { ++updates; }
    Routine sleeper(double seconds) {
        for (;;) {
            co_await waitSeconds(seconds);
            ++wakes;
        }
    }
    Routine ticker() {
        for (;;) {
            co_await nextFrame();
            ++wakes;
        }
    }
};

class FrameAllocationTest : public test::EngineTest {};

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    install();
    std::vector<Busy*> busy;
    for (int i = 0; i < 300; ++i) {
        auto& b = engine.createObject("Busy").addComponent<Busy>();
        b.startRoutine("sleep", b.sleeper(0.05 + 0.001 * i));
        b.startRoutine("tick", b.ticker());
        busy.push_back(&b);
    }
    frames(120); // warm up: every buffer reaches its working size
    test::CountAllocations counter;
    frames(120);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(busy.front()->wakes, 120);
    EXPECT_EQ(busy.back()->updates, 240);
}

} // namespace
} // namespace qf
