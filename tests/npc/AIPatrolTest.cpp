// The NPC's calm routines on the small stage: the ping-pong order, a patrol once along the route
// and a single waypoint, a spawned NPC's walking switch, the range after a hit, a follower's run and
// walk, and the model's yaw.
#include "NpcFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qf {
namespace {

using test::NpcStage;

/// A friendly NPC (it never chases the player) on a route; the player stands far off.
struct PatrolStage : NpcStage {
    explicit PatrolStage(std::initializer_list<glm::vec3> points, void (*extra)(AI&) = nullptr) {
        build({18.0f, 0.0f, -18.0f});
        ai->factionNum = 1;
        route_ = &route(points);
        ai->waypointGroup = route_;
        if (extra) extra(*ai);
        install();
    }
    int indexOf(const Node* waypoint) const {
        for (std::size_t i = 0; i < route_->waypoints.size(); ++i)
            if (route_->waypoints[i].get() == waypoint) return static_cast<int>(i);
        return -1;
    }
    /// The waypoints headed for, each time the patrol picks another, over `s` seconds.
    std::vector<int> visits(double s) {
        std::vector<int> order{indexOf(ai->curWayPoint.get())};
        for (int f = 0; f < static_cast<int>(s * 60.0); ++f) {
            frames(1);
            const int now = indexOf(ai->curWayPoint.get());
            if (now != order.back()) order.push_back(now);
        }
        return order;
    }
    WaypointGroup* route_ = nullptr;
};

TEST(AIPatrol, PingPongOrderAlongTheRoute) {
    PatrolStage s({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}});
    s.ai->stopAllRoutines();
    s.ai->countBackwards = false;
    std::vector<int> order{0};
    for (int i = 0; i < 7; ++i) order.push_back(s.indexOf(s.ai->PickNextWaypoint(order.back())));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
}

TEST(AIPatrol, WalksBackAndForthAndOnceStopsAtTheLastWaypoint) {
    {
        PatrolStage s({{0, 0, 3}, {4, 0, 3}, {8, 0, 3}}, [](AI& a) { a.firstWaypoint = 1; });
        const std::vector<int> order = s.visits(12.0);
        ASSERT_GE(order.size(), 6u);
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), (std::vector<int>{0, 1, 2, 1, 0, 1}));
        EXPECT_TRUE(s.ai->isRoutineRunning("Patrol"));
    }
    PatrolStage once({{0, 0, 3}, {4, 0, 3}, {8, 0, 3}}, [](AI& a) {
        a.firstWaypoint = 1;
        a.patrolOnce = true;
    });
    EXPECT_EQ(once.visits(20.0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(once.ai->isRoutineRunning("StandWatch"));
    EXPECT_FALSE(once.ai->isRoutineRunning("Patrol"));
    EXPECT_EQ(once.ai->startPosition, glm::vec3(8, 0, 3)) << "the last waypoint is his post";
    EXPECT_LT(glm::distance(once.at(*once.ai), glm::vec3(8, 0, 3)), once.ai->pickNextDestDist + 0.1f);
}

TEST(AIPatrol, ASingleWaypointIsWalkedToAndWatchedFrom) {
    PatrolStage s({{0, 0, 6}});
    EXPECT_FLOAT_EQ(s.ai->speedAmt, s.ai->walkSpeed) << "the spawn's run, then the patrol's walk at once";
    s.seconds(8.0);
    EXPECT_TRUE(s.ai->isRoutineRunning("StandWatch"));
    EXPECT_EQ(s.ai->startPosition, glm::vec3(0, 0, 6));
    s.seconds(2.0);
    EXPECT_LT(glm::distance(s.at(*s.ai), glm::vec3(0, 0, 6)), s.ai->pickNextDestDist + 0.1f);
    EXPECT_FLOAT_EQ(s.ai->stepInterval, -1.0f) << "standing";
}

TEST(AIPatrol, ASpawnedNpcRunsUntilItReachesAWaypointThenWalks) {
    PatrolStage s({{0, 0, 5}, {0, 0, 10}}, [](AI& a) {
        a.spawned = true;
        a.walkOnPatrol = false;
        a.firstWaypoint = 1;
    });
    s.ai->SpawnNPC(); // a spawner spawns its NPC itself
    s.frames(1);
    EXPECT_FLOAT_EQ(s.ai->speedAmt, s.ai->runSpeed);
    s.seconds(3.0);
    EXPECT_TRUE(s.ai->walkOnPatrol);
    EXPECT_FLOAT_EQ(s.ai->speedAmt, s.ai->walkSpeed);
}

TEST(AIPatrol, WithinSixSecondsOfAHitHisRangeIsSixfold) {
    PatrolStage s({{0, 0, 5}, {0, 0, 10}});
    s.ai->attackedTime = s.now();
    s.seconds(0.35);
    EXPECT_FLOAT_EQ(s.ai->attackRangeAmt, 180.0f);
    s.seconds(6.0);
    EXPECT_FLOAT_EQ(s.ai->attackRangeAmt, 30.0f);
}

// A friendly follower with pickNextDestDist 2.5: walks from 4 m, runs from 6 m and keeps running
// for 2 s after it was last more than 5 m away, stands within 2.5 m.
TEST(AIPatrol, AFollowerRunsFarOffWalksNearAndStandsClose) {
    NpcStage s;
    s.build({0.0f, 0.0f, 4.0f});
    s.ai->factionNum = 1;
    s.ai->followPlayer = true;
    s.ai->walkSpeed = 1.0f;
    s.ai->runSpeed = 2.0f; // slow enough to stay out of reach between the checks
    s.install();
    s.settle();
    AI& ai = *s.ai;
    auto playerAt = [&](float metresAhead) {
        s.player->node().setPosition(s.at(ai) + glm::vec3(0.0f, 0.0f, metresAhead));
        s.frames(1);
    };
    s.seconds(0.3);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed) << "4 m off";
    playerAt(6.0f);
    s.seconds(0.35);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed) << "6 m off";
    playerAt(4.0f);
    s.seconds(0.35);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed) << "4 m off, within 2 s of the run";
    for (int i = 0; i < 8; ++i) playerAt(4.0f), s.seconds(0.3);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed) << "4 m off, 2 s after the last run";
    playerAt(2.0f);
    s.seconds(0.7);
    EXPECT_FLOAT_EQ(ai.speedAmt, 0.0f);
    EXPECT_EQ(ai.AnimatorComponent.get(), nullptr) << "this stage's NPC has no animator";
    EXPECT_FLOAT_EQ(ai.stepInterval, -1.0f);
}

TEST(AIPatrol, TheModelTurnsToItsMovingYawAndBackAtHalfATurnASecond) {
    NpcStage s;
    s.build({18.0f, 0.0f, -18.0f});
    s.ai->factionNum = 1;
    SceneObject& model = s.make("Model", &s.ai->object());
    s.ai->objectWithAnims = &model.node();
    s.ai->movingYaw = 90.0f;
    s.ai->waypointGroup = &s.route({{0, 0, 4}});
    s.install();
    auto yaw = [&] { return glm::degrees(glm::angle(model.node().localRotation())); };
    s.seconds(0.25);
    EXPECT_NEAR(yaw(), 45.0f, 3.5f) << "180 degrees a second";
    s.seconds(0.27);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f) << "never past the goal";
    double stoodFor = 0.0;
    for (int f = 0; f < 600 && stoodFor < 0.52; ++f) {
        s.frames(1);
        stoodFor = s.ai->stepInterval > 0.0f ? 0.0 : stoodFor + 1.0 / 60.0;
    }
    EXPECT_NEAR(yaw(), 0.0f, 0.01f) << "back to the idle yaw once standing";
}

} // namespace
} // namespace qf
