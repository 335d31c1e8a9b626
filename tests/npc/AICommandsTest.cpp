// Orders to an NPC on the small stage: follow and stay with the 0.5 s rule and the joke on the
// 34th use, a use during an attack, an ordered move that becomes his post, an order ending a turn,
// a change of faction; the player's use action, a move trigger volume; the debug drawing.
#include "NpcFixture.h"

#include "npc/MoveTrigger.h"
#include "npc/PlayerUseAction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/DebugDraw.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

/// A friendly NPC that takes commands, the player 2 m in front of him.
struct FriendStage : NpcStage {
    // The hook runs after the defaults and before install(), so a test can override fields or add
    // components while the scene has not yet started.
    explicit FriendStage(void (*extra)(FriendStage&) = nullptr) {
        build({0.0f, 0.0f, 2.0f});
        ai->factionNum = 1;
        ai->followOnUse = true;
        ai->jokeFx = {"audio/neighbour_taunt_1.wav"};
        if (extra) extra(*this);
        install();
        settle();
    }
};

TEST(AICommands, UsesWithinHalfASecondOnlyCountTowardsTheJoke) {
    FriendStage s;
    AI& ai = *s.ai;
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    EXPECT_EQ(ai.jokeCount, 1);
    s.seconds(0.3);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer) << "too soon to toggle";
    EXPECT_EQ(ai.jokeCount, 2);
    // This gap is longer than half a second, so the use toggles again and the count restarts, at 0
    // rather than 1.
    s.seconds(0.6);
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer) << "stay";
    EXPECT_EQ(ai.startPosition, s.at(ai)) << "where he stands is his post";
    EXPECT_EQ(ai.jokeCount, 0) << "the series broke off";
}

TEST(AICommands, TheJokePlaysOnThe34thUseInASeries) {
    FriendStage s;
    AI& ai = *s.ai;
    for (int use = 1; use <= 33; ++use) {
        ai.CommandNPC();
        // Six frames are 0.1 s, so 33 uses stretch over more than 3 s without the count breaking
        // off. What keeps a series going is the gap between neighbouring uses, not the time since
        // the first.
        s.frames(6);
    }
    EXPECT_EQ(ai.jokeCount, 33);
    const float before = ai.jokePlaying;
    ai.CommandNPC();
    EXPECT_EQ(ai.jokeCount, 0);
    EXPECT_GT(ai.jokePlaying, before);
}

TEST(AICommands, AUseDuringAnAttackTogglesFollowingWithoutTurning) {
    FriendStage s;
    AI& ai = *s.ai;
    // Clearing the flag by hand puts him in the middle of an attack without needing an enemy.
    ai.attackFinished = false;
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    EXPECT_FALSE(ai.isRoutineRunning("RotateTowards"));
    ai.attackFinished = true;
    // The wait takes the next use past the half-second rule, so that it acts as an order and not
    // only as a count.
    s.seconds(0.6);
    // A turn towards a point on an axis line ends at once. At (3, 0, 2) the player is off both
    // axes as seen from the origin, so the turn keeps running long enough to be seen.
    s.player->node().setPosition({3.0f, 0.0f, 2.0f});
    ai.CommandNPC();
    EXPECT_TRUE(ai.isRoutineRunning("RotateTowards")) << "he turns towards the player";
}

TEST(AICommands, AnOrderedRunMakesItsEndHisPostAndEndsARunningTurn) {
    FriendStage s([](FriendStage& f) { f.ai->standWatch = true; });
    AI& ai = *s.ai;
    // The turn may last 2 s, so it is still under way when the order arrives.
    ai.startRoutine("RotateTowards", ai.RotateTowards({5.0f, 0.0f, 5.0f}, 1.0f, 2.0f, false));
    ASSERT_TRUE(ai.turning);
    const glm::vec3 spot{-6.0f, 0.0f, 6.0f};
    ai.GoToPosition(spot, true);
    // The order only asks for the turn to end. The turn needs one more step to see the request,
    // and by then the request flag must be down again, or it would cut off a later turn as well.
    s.frames(1);
    EXPECT_FALSE(ai.turning) << "the order ends the turn at its next step";
    EXPECT_FALSE(ai.cancelRotate);
    s.seconds(0.35);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
    // The spot is about 8.5 m from the origin, which he has to cover at a run in this time.
    s.seconds(4.0);
    EXPECT_LT(glm::distance(s.at(ai), spot), ai.pickNextDestDist + 0.1f);
    EXPECT_FLOAT_EQ(ai.stepInterval, -1.0f) << "standing at his new post";
}

TEST(AICommands, AChangeOfFactionClearsTheTargetAndMakesHimHostile) {
    FriendStage s;
    AI& ai = *s.ai;
    ai.target = &s.player->node();
    ai.ChangeFaction(2);
    EXPECT_EQ(ai.factionNum, 2);
    // This is checked before any frame runs, because the registry soon gives him the player as a
    // target again.
    EXPECT_FALSE(ai.target);
    s.seconds(0.7);
    EXPECT_TRUE(ai.isRoutineRunning("AttackTarget")) << "the registry points him at the player";
}

TEST(AICommands, ThePlayersUseCommandsAFriendInReachAndSendsFollowersToASpot) {
    FriendStage s([](FriendStage& f) {
        f.player->addComponent<PlayerUseAction>();
        // The slab is 0.1 m thick with its centre at 0.05, so its top lies at 0.1, the height
        // aimed at below.
        f.box("Paving", {5.0f, 0.05f, -6.0f}, {3.0f, 0.1f, 3.0f}); // layer 0: the level's own
    });
    auto& use = *s.player->component<PlayerUseAction>();
    AI& ai = *s.ai;
    const glm::vec3 eye = s.player->node().position() + glm::vec3(0.0f, 1.5f, 0.0f);
    // The direction works out at (0, -0.3, -1). Over the 2 m to him the ray falls 0.6 m from eye
    // height 1.5, and meets him at about 0.9 m.
    use.Use(eye, glm::vec3(0.0f, 0.2f, -1.0f) - glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(ai.followPlayer) << "aimed at his body, 2 m off";
    s.seconds(0.6);
    // At z = 0 this ray is a quarter of the way along and 1.25 m to the side of the origin, so it
    // misses him and goes on to the slab. With nobody to command in its path, the use becomes a
    // move order for the follower.
    use.Use(eye, glm::vec3(5.0f, 0.1f, -6.0f) - eye); // past him, at the paving
    EXPECT_FALSE(ai.followPlayer);
    EXPECT_TRUE(ai.orderedMove);
    EXPECT_LT(glm::distance(ai.startPosition, glm::vec3(5.0f, 0.1f, -6.0f)), 0.05f)
        << "sent where the player aimed";
}

TEST(AICommands, AMoveTriggerSendsHisNpcOnceAndTurnsHimToThePlayerOnArrival) {
    NpcStage s;
    s.build({0.0f, 0.0f, 2.0f});
    s.player->tag = "Player";
    s.ai->factionNum = 1;
    SceneObject& volume = s.make("Volume");
    // The 2 m box reaches from z = 1 to 3 and from the ground to 2 m, so the player is inside it
    // from the start and need not walk in.
    volume.node().setLocalPosition({0.0f, 1.0f, 2.0f}); // round the player
    auto& box = volume.addComponent<BoxCollider>();
    box.setSize({2.0f, 2.0f, 2.0f});
    box.setTrigger(true);
    auto& trigger = volume.addComponent<MoveTrigger>();
    trigger.npcToMove = s.ai;
    trigger.movePosition = &s.make("Spot").node();
    trigger.movePosition->setLocalPosition({6.0f, 0.0f, -4.0f});
    trigger.runToGoal = true;
    s.install();
    s.frames(3);
    EXPECT_TRUE(trigger.fired);
    EXPECT_TRUE(s.ai->followed);
    EXPECT_TRUE(s.ai->orderedMove);
    EXPECT_EQ(s.ai->startPosition, glm::vec3(6.0f, 0.0f, -4.0f));
    // He has about 7.2 m to run. The trigger stays active until he arrives, and only then releases
    // him and switches itself off.
    s.seconds(4.0);
    EXPECT_FALSE(s.ai->followed);
    EXPECT_FALSE(volume.activeSelf()) << "done: it switched itself off";
    EXPECT_LT(glm::distance(s.at(*s.ai), glm::vec3(6.0f, 0.0f, -4.0f)), s.ai->pickNextDestDist + 0.1f);
}

TEST(AICommands, TheDebugDrawingShowsHisSensesAndOnlyWithItsFlagTheGizmos) {
    for (bool gizmos : {false, true}) {
        SCOPED_TRACE(gizmos);
        FriendStage s([](FriendStage& f) { f.engine.service<DebugDraw>().setEnabled(true); });
        s.ai->drawDebugGizmos = gizmos;
        // The target is set by hand so that there is a target line to draw.
        s.ai->target = &s.player->node();
        s.frames(1);
        const DebugDraw& draw = s.engine.service<DebugDraw>();
        // The spheres depend on his own flag, while the lines are drawn in both passes once the
        // drawing service is enabled.
        EXPECT_EQ(draw.spheres().size(), gizmos ? 6u : 0u);
        EXPECT_GE(draw.lines().size(), 33u) << "his range's circle and his target line";
    }
}

} // namespace
} // namespace qf
