// The chase on the small stage: a player in plain view at 10 m is faced and attacked, one at 20 m
// run to; a lost player is searched for 6 s; a hiding player ends the chase; the level-start wait;
// taunts only after the alert; an attack's timing and a taunt cut off by it; a turn on an axis.
#include "NpcFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace qf {
namespace {

using test::NpcStage;

/// Frames until `done` holds or `limit` seconds pass; the seconds taken.
template <class F>
double runUntil(NpcStage& s, F done, double limit) {
    double t = 0.0;
    while (!done() && t < limit) {
        s.frames(1);
        t += 1.0 / 60.0;
    }
    return t;
}

/// The voice clips played so far.
std::vector<std::string> voiceLines(NpcStage& s) {
    std::vector<std::string> clips;
    for (const AudioPlay& p : s.engine.service<AudioSystem>().playsSince(0))
        if (p.category == AudioCategory::Voice) clips.emplace_back(p.clip);
    return clips;
}

/// A hostile NPC standing watch at the origin, facing north; the player `distance` m away at
/// `bearing` degrees right of north.
struct ChaseStage : NpcStage {
    explicit ChaseStage(float distance, float bearing = 0.0f, void (*extra)(ChaseStage&) = nullptr)
        : NpcStage(withAssets()) {
        const float a = glm::radians(bearing);
        build({distance * std::sin(a), 0.0f, distance * std::cos(a)});
        ai->shootRange = 15.0f;
        ai->shootAngle = 3.0f;
        ai->NPCAttackComponent = nullptr;
        if (extra) extra(*this);
        install();
    }
    template <class F>
    double until(F done, double limit) {
        return runUntil(*this, done, limit);
    }
};

TEST(AIChase, APlayerInViewAt10mIsFacedAndAttacked) {
    ChaseStage s(10.0f, 20.0f); // 20 degrees off his facing: he must turn first
    AI& ai = *s.ai;
    const double t = s.until([&] { return !ai.attackFinished; }, 4.0);
    ASSERT_LT(t, 4.0) << "he attacked";
    EXPECT_TRUE(ai.isRoutineRunning("AttackTarget"));
    EXPECT_EQ(ai.lastDetection.sense, Detection::Sense::Saw);
    EXPECT_NEAR(ai.lastDetection.distance, 10.07f, 0.05f);
    EXPECT_FLOAT_EQ(ai.speedAmt, 0.0f);
    EXPECT_LT(glm::distance(s.at(ai), glm::vec3(0.0f)), 0.05f) << "he stopped where he stood";
    glm::vec3 toPlayer = s.player->node().position() - s.at(ai);
    toPlayer.y = 0.0f;
    EXPECT_LT(angle(toPlayer, ai.node().forward()), 3.0f) << "facing the player";
    const float woundUp = s.now();
    EXPECT_FALSE(ai.attackTime > woundUp) << "not landed yet";
    s.until([&] { return ai.attackTime > woundUp; }, 1.0);
    EXPECT_NEAR(s.now() - woundUp, 0.35f, 0.02f) << "the attack lands 0.35 s after the wind-up";
    EXPECT_NEAR(ai.attackTime, s.now() + 2.0f, 0.02f);
    s.until([&] { return ai.attackFinished; }, 2.0);
    EXPECT_GE(s.now() - woundUp, 0.69f);
    EXPECT_LE(s.now() - woundUp, 1.46f);
}

TEST(AIChase, APlayerAt20mIsRunToUntilWithinShootRange) {
    ChaseStage s(20.0f);
    AI& ai = *s.ai;
    s.until([&] { return ai.isRoutineRunning("AttackTarget"); }, 2.0);
    s.seconds(0.4);
    EXPECT_FLOAT_EQ(ai.agent->speed, ai.runSpeed);
    EXPECT_TRUE(ai.agent->hasPath());
    s.until([&] { return ai.agent->speed == 0.0f; }, 4.0);
    const float d = glm::distance(s.at(ai), s.player->node().position());
    EXPECT_LE(d, 15.0f);
    EXPECT_GT(d, 12.5f) << "he stops once within 15 m";
}

TEST(AIChase, ALostPlayerIsSearchedForSixSecondsThenHeGoesBackToHisPost) {
    // A long wall, out of the way until it comes between them, on the walls' layer: at 1 m/s he
    // cannot get round it in 6 s.
    ChaseStage s(10.0f, 0.0f, [](ChaseStage& c) {
        c.ai->runSpeed = 1.0f;
        c.wall({0.0f, -50.0f, 7.0f}, {30.0f, 2.0f, 0.2f}).name = "Curtain";
    });
    AI& ai = *s.ai;
    s.until([&] { return ai.targetVisible; }, 2.0);
    const glm::vec3 post = ai.startPosition;
    s.engine.findObject("Curtain")->node().setPosition({0.0f, 1.0f, 7.0f});
    s.player->node().setPosition({0.0f, 0.0f, 14.0f});
    const float lastSeen = ai.timeout - 6.0f;
    const double searched = s.until([&] { return !ai.isRoutineRunning("AttackTarget"); }, 10.0);
    EXPECT_NEAR(s.now() - lastSeen, 6.0f, 0.35f) << "searched " << searched << " s";
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.alertTaunt) << "the next chase cries out again";
    s.seconds(6.0);
    EXPECT_LT(glm::distance(s.at(ai), post), ai.pickNextDestDist + 0.1f) << "back at his post";
}

TEST(AIChase, AHidingPlayerEndsTheChaseOnItsNextStep) {
    ChaseStage s(25.0f);
    AI& ai = *s.ai;
    s.until([&] { return ai.isRoutineRunning("AttackTarget"); }, 2.0);
    s.vitals->invisible = true;
    s.seconds(0.35);
    EXPECT_FALSE(ai.isRoutineRunning("AttackTarget"));
    s.seconds(3.0);
    EXPECT_FALSE(ai.isRoutineRunning("AttackTarget"))
        << "the registry may point him at the player; he cannot sense him";
    EXPECT_FALSE(ai.targetVisible);
}

TEST(AIChase, AChaseInTheLevelsFirstSecondWaitsASecond) {
    NpcStage s;
    s.build({0.0f, 0.0f, 5.0f});
    s.install();
    AI& ai = *s.ai;
    ai.target = &s.player->node();
    ai.heardPlayer = true;
    ai.timeout = s.now() + 6.0f;
    ai.alertSnds = {{"audio/neighbour_alert.wav"}};
    s.seconds(0.35); // the watch step starts the chase
    ASSERT_TRUE(ai.isRoutineRunning("AttackTarget"));
    EXPECT_TRUE(voiceLines(s).empty()) << "waiting";
    runUntil(
        s, [&] { return !voiceLines(s).empty(); }, 2.0);
    EXPECT_GE(s.engine.clock().timeSinceLevelLoad(), 1.0);
}

TEST(AIChase, TauntsComeOnlyAfterTheAlertAndNoOftenerThanTheirDelay) {
    ChaseStage s(18.0f, 0.0f, [](ChaseStage& c) {
        c.ai->alertSnds = {{"audio/neighbour_alert.wav"}};
        c.ai->tauntSnds = {{"audio/neighbour_taunt_1.wav"}};
        c.ai->tauntChance = 0.5f;
        c.ai->tauntDelay = 2.0f;
    });
    s.seconds(12.0);
    std::vector<double> taunts;
    const auto plays = s.engine.service<AudioSystem>().playsSince(0);
    bool alerted = false;
    for (const AudioPlay& p : plays) {
        if (p.clip == "audio/neighbour_alert.wav") alerted = true;
        if (p.clip == "audio/neighbour_taunt_1.wav") {
            EXPECT_TRUE(alerted) << "a taunt before the alert";
            taunts.push_back(p.time);
        }
    }
    ASSERT_GE(taunts.size(), 2u) << "half of the steps past the delay taunt";
    for (std::size_t i = 1; i < taunts.size(); ++i) EXPECT_GT(taunts[i] - taunts[i - 1], 2.0);
}

TEST(AIChase, CancelAttackTauntCutsOffTheVoiceAsTheAttackLands) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        ChaseStage s(10.0f, 0.0f, [](ChaseStage& c) { c.ai->tauntSnds = {{"audio/neighbour_taunt_1.wav"}}; });
        AI& ai = *s.ai;
        ai.cancelAttackTaunt = cancel;
        s.until([&] { return !ai.attackFinished; }, 3.0);
        ai.vocalFx->PlayOneShot({"audio/neighbour_taunt_2.wav"});
        s.until([&] { return ai.attackTime > s.now(); }, 1.0);
        EXPECT_EQ(ai.vocalFx->isPlaying(), !cancel);
    }
}

TEST(AIChase, ATurnTowardsAPointOnAnAxisLineEndsAtOnce) {
    ChaseStage s(30.0f, 90.0f, [](ChaseStage& c) { c.ai->factionNum = 1; });
    AI& ai = *s.ai;
    s.settle();
    ai.startRoutine("RotateTowards", ai.RotateTowards({0.0f, 0.0f, 9.0f}, 10.0f, 2.0f, false));
    EXPECT_FALSE(ai.turning);
    EXPECT_FALSE(ai.isRoutineRunning("RotateTowards"));
    ai.startRoutine("RotateTowards", ai.RotateTowards({5.0f, 0.0f, 5.0f}, 10.0f, 2.0f, false));
    EXPECT_TRUE(ai.turning);
    s.seconds(1.0);
    EXPECT_NEAR(angle(ai.node().forward(), glm::vec3(1.0f, 0.0f, 1.0f)), 0.0f, 0.5f);
    s.seconds(1.1);
    EXPECT_FALSE(ai.turning) << "ended by its 2 s";
}

} // namespace
} // namespace qf
