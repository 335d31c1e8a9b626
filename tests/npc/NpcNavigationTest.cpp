// The NPC's use of the navigation mesh: a travel order takes it round a wall, through a shut door
// that is a door area, and through a plain door once it is hidden; the speed sets the animation
// state.
#include "NpcFixture.h"

#include "platform/animation/AnimatorControllerFile.h"
#include "platform/navigation/NavArea.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

/// Runs frames until the NPC is within `within` m of `goal` or `limit` seconds pass; the seconds taken.
double travel(NpcStage& s, glm::vec3 goal, float within, double limit) {
    double t = 0.0;
    while (t < limit && glm::distance(s.at(*s.ai), goal) > within) {
        s.frames(1);
        t += 1.0 / 60.0;
    }
    return t;
}

TEST(NpcNavigation, ATravelOrderGoesRoundAWall) {
    NpcStage s;
    s.build({15.0f, 0.0f, -15.0f});
    s.wall({0.0f, 1.0f, 4.0f}, {6.0f, 2.0f, 0.2f});
    s.install();
    s.ai->stopAllRoutines(); // only the test's orders move him
    s.settle();
    AI& ai = *s.ai;
    ai.speedAmt = 3.0f;
    const glm::vec3 goal{0.0f, 0.0f, 8.0f};
    ai.TravelToPoint(goal);
    EXPECT_TRUE(ai.agent->hasPath());
    EXPECT_GT(ai.agent->remainingDistance(), 8.5f) << "round the wall, not through it";
    const double taken = travel(s, goal, 0.3f, 10.0);
    EXPECT_LT(taken, 10.0) << "arrived";
    EXPECT_GT(taken, 8.5 / 3.0) << "no faster than the order's speed";
}

TEST(NpcNavigation, AShutDoorThatIsADoorAreaLetsTheNpcThrough) {
    NpcStage s;
    s.build({15.0f, 0.0f, -15.0f});
    // A wall across the whole floor with a 1.2 m doorway at x = 0, and a shut door in it.
    s.wall({-10.6f, 1.5f, 5.0f}, {18.8f, 3.0f, 0.2f});
    s.wall({10.6f, 1.5f, 5.0f}, {18.8f, 3.0f, 0.2f});
    SceneObject& door = s.wall({0.0f, 1.05f, 5.0f}, {1.2f, 2.1f, 0.1f}, 13);
    door.addComponent<NavArea>().kind = NavAreaKind::Door;
    s.install();
    s.ai->stopAllRoutines(); // only the test's orders move him
    s.settle();
    AI& ai = *s.ai;
    ai.speedAmt = 6.0f;
    const glm::vec3 goal{0.0f, 0.0f, 9.0f};
    ai.TravelToPoint(goal);
    ASSERT_TRUE(ai.agent->hasPath());
    EXPECT_LT(travel(s, goal, 0.3f, 5.0), 5.0);
}

TEST(NpcNavigation, HidingAPlainDoorOpensTheWayOnceItsTilesAreRebuilt) {
    NpcStage s;
    s.build({15.0f, 0.0f, -15.0f});
    s.wall({-10.6f, 1.5f, 5.0f}, {18.8f, 3.0f, 0.2f});
    s.wall({10.6f, 1.5f, 5.0f}, {18.8f, 3.0f, 0.2f});
    SceneObject& door = s.wall({0.0f, 1.05f, 5.0f}, {1.2f, 2.1f, 0.1f}, 13); // no door area
    s.install();
    s.ai->stopAllRoutines(); // only the test's orders move him
    s.settle();
    AI& ai = *s.ai;
    ai.speedAmt = 6.0f;
    const glm::vec3 goal{0.0f, 0.0f, 9.0f};
    ai.TravelToPoint(goal);
    EXPECT_FALSE(ai.agent->hasPath()) << "shut";
    EXPECT_EQ(ai.stepInterval, -1.0f) << "no path: he stands";
    door.setActive(false);
    s.frames(1);
    ai.TravelToPoint(goal);
    ASSERT_TRUE(ai.agent->hasPath()) << "the door's tiles were built again without it";
    EXPECT_LT(travel(s, goal, 0.3f, 5.0), 5.0);
}

TEST(NpcNavigation, TheOrdersSpeedSetsTheAnimationStateAndStepPace) {
    struct Case {
        float speed;
        int state;
        float interval;
    };
    for (Case c : {Case{6.0f, 2, 0.4f}, Case{1.0f, 1, 0.7f}, Case{0.0f, 0, -1.0f}}) {
        SCOPED_TRACE(c.speed);
        NpcStage s;
        s.build({15.0f, 0.0f, -15.0f});
        auto& animator = s.ai->object().addComponent<Animator>();
        animator.setController(
            readAnimatorController(QF_SOURCE_DIR "/assets", "animation/humanoid.json").controller);
        s.ai->walkStepTime = 0.7f;
        s.ai->runStepTime = 0.4f;
        s.install();
        s.settle();
        s.ai->speedAmt = c.speed;
        s.ai->TravelToPoint({5.0f, 0.0f, 5.0f});
        EXPECT_EQ(animator.getInteger("AnimState"), c.state);
        EXPECT_FLOAT_EQ(s.ai->stepInterval, c.interval);
    }
}

} // namespace
} // namespace qf
