// The registry's closest-target search: the player's detection range by posture, the factions,
// and entries that can no longer be used.
#include "NpcFixture.h"

#include "npc/Factions.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::NpcStage;

// The failure trace prints the enum's number: 0 is standing, 1 crouching and 2 prone.
enum class Posture { Standing, Crouching, Prone };

// Range 30 and sneakRangeMod 0.4: crouching 12 m, prone 9 m, standing 30 m; heard, 30 m always.
TEST(NpcRegistrySearch, ThePlayersDetectionRangeShrinksWithHisPosture) {
    struct Case {
        Posture posture;
        float distance;
        bool heard;
        bool picked;
    };
    // Unheard, each posture gets one distance just inside its limit and one just outside, such as
    // 11 and 13 m around the crouching 12 m. The heard rows put a low player at 29 m, well past
    // his posture's limit, and he must still be picked.
    const Case cases[] = {
        {Posture::Crouching, 11.0f, false, true}, {Posture::Crouching, 13.0f, false, false},
        {Posture::Prone, 8.5f, false, true},      {Posture::Prone, 9.5f, false, false},
        {Posture::Standing, 29.0f, false, true},  {Posture::Standing, 31.0f, false, false},
        {Posture::Crouching, 29.0f, true, true},  {Posture::Prone, 29.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.posture)) + " at " + std::to_string(c.distance) +
                     (c.heard ? " heard" : ""));
        // Each case needs its own stage: a search that finds nothing leaves the earlier target in
        // place, so a pick from the row before would show up in this one.
        NpcStage s;
        s.build({0.0f, 0.0f, c.distance});
        s.install();
        s.frames(2);
        AI& npc = *s.ai;
        // Posture and hearing are set after the last frame and read by the direct call below, so
        // no frame runs in between that could change them.
        s.body->crouched = c.posture == Posture::Crouching;
        s.body->prone = c.posture == Posture::Prone;
        npc.heardPlayer = c.heard;
        s.registry->FindClosestTarget(npc.object(), npc, s.at(npc), npc.attackRangeAmt, npc.factionNum);
        EXPECT_EQ(npc.target.get() == &s.player->node(), c.picked);
        if (c.picked) {
            EXPECT_FALSE(npc.TargetAIComponent);
            EXPECT_FLOAT_EQ(npc.targetEyeHeight, 0.45f);
        }
    }
}

TEST(NpcRegistrySearch, FactionsDecideWhichNpcsAreTargets) {
    for (int own : {1, 2, 3, 4}) {
        for (int other : {1, 2, 3, 4}) {
            // The relation is not symmetric: 3 goes after 4, but 4 goes after no NPC. Even so, 4
            // targets the player unprovoked.
            const bool expected = (own == 1 && (other == 2 || other == 3)) ||
                                  (own == 2 && (other == 1 || other == 3)) || (own == 3 && other != 3);
            EXPECT_EQ(targetsFaction(own, other), expected) << own << " -> " << other;
        }
        EXPECT_EQ(targetsPlayerUnprovoked(own), own != 1);
    }
}

// The friend at 1 m and the player at 2 m are both nearer than the hostiles, so distance alone
// would pick wrongly. Of the hostiles at 5, 6 and 9 m, the one at 5 m must win.
TEST(NpcRegistrySearch, AFriendlyNpcNeverPicksThePlayerButPicksTheNearestHostile) {
    NpcStage s;
    s.build({0.0f, 0.0f, 2.0f});
    s.ai->factionNum = 1;
    AI& far = s.npc("Far", {0.0f, 0.0f, 9.0f}, 3);
    AI& nearA = s.npc("NearA", {5.0f, 0.0f, 0.0f}, 2);
    s.npc("FartherB", {-6.0f, 0.0f, 0.0f}, 2);
    s.npc("Friend", {1.0f, 0.0f, 0.0f}, 1);
    s.install();
    s.frames(2);
    AI& npc = *s.ai;
    s.registry->FindClosestTarget(npc.object(), npc, s.at(npc), 30.0f, 1);
    EXPECT_EQ(npc.TargetAIComponent.get(), &nearA);
    EXPECT_EQ(npc.target.get(), &nearA.node());
    EXPECT_FLOAT_EQ(npc.targetEyeHeight, 1.6f);
    EXPECT_NEAR(glm::distance(npc.lastVisibleTargetPosition, nearA.eyePoint()), 0.0f, 1e-4f);
    (void)far;
}

TEST(NpcRegistrySearch, AHostileNpcPicksWhicheverIsNearerOfThePlayerAndAnNpc) {
    // The player stands 5 m away, so the friendly NPC is the nearer one at 3 m and the farther one
    // at 8 m.
    for (float npcAt : {3.0f, 8.0f}) {
        NpcStage s;
        s.build({0.0f, 0.0f, 5.0f});
        AI& friendly = s.npc("Friendly", {npcAt, 0.0f, 0.0f}, 1);
        s.install();
        s.frames(2);
        AI& npc = *s.ai;
        s.registry->FindClosestTarget(npc.object(), npc, s.at(npc), 30.0f, 2);
        if (npcAt < 5.0f) {
            EXPECT_EQ(npc.TargetAIComponent.get(), &friendly);
        } else {
            EXPECT_EQ(npc.target.get(), &s.player->node());
        }
    }
}

TEST(NpcRegistrySearch, WithNothingInRangeThePreviousTargetStays) {
    NpcStage s;
    s.build({0.0f, 0.0f, 25.0f});
    s.install();
    s.frames(2);
    AI& npc = *s.ai;
    // Crouched at 25 m, he is beyond the 12 m at which he can be noticed, and the stage has no
    // other NPC, so the search has no candidate.
    s.body->crouched = true;
    Node& previous = s.leanPoint->node();
    npc.target = &previous;
    s.registry->FindClosestTarget(npc.object(), npc, s.at(npc), 30.0f, 2);
    EXPECT_EQ(npc.target.get(), &previous);
}

/// Runs the search for an NPC in its onUpdate, in the frame in which the spawn roll removes another.
struct SearchProbe : Component {
    NpcRegistry* registry = nullptr;
    AI* npc = nullptr;
    int searches = 0;
    bool found = false;
    void onUpdate() override {
        registry->FindClosestTarget(npc->object(), *npc, npc->node().position(), 30.0f, npc->factionNum);
        // Once true it stays true, so a pick in an earlier search is not lost. Only an NPC target
        // sets TargetAIComponent; the player would not count.
        found = found || npc->TargetAIComponent;
        ++searches;
    }
};

TEST(NpcRegistrySearch, DeadNpcsAndThoseTheSpawnRollRemovesAreNeverPicked) {
    NpcStage s;
    s.build({0.0f, 0.0f, 25.0f});
    s.ai->factionNum = 1;
    AI& dead = s.npc("Dead", {2.0f, 0.0f, 0.0f}, 2);
    AI& gone = s.npc("Gone", {3.0f, 0.0f, 0.0f}, 2);
    gone.randomSpawnChance = -1.0f; // the roll always removes it
    auto& probe = s.make("Probe").addComponent<SearchProbe>();
    probe.registry = s.registry;
    probe.npc = s.ai;
    s.install();
    // He dies before the first frame, so the probe's single search already runs with him dead.
    dead.CharacterDamageComponent->Die();
    s.frames(1);
    // Without this count, a probe that never ran would pass the next check too.
    EXPECT_EQ(probe.searches, 1);
    EXPECT_FALSE(probe.found) << "listed, still there until the frame's end, but leaving";
    EXPECT_EQ(s.registry->Npcs.size(), 2u) << "the dead one left the list";
    // Npcs still holds the stage's NPC and the one being removed; liveNpcs() leaves the latter
    // out.
    EXPECT_EQ(s.registry->liveNpcs().size(), 1u);
}

} // namespace
} // namespace qf
