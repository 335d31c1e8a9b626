// The level controller: set-up of the stored level, the two clocks and their stars, waves, the
// kit's reports (NPC deaths, headshots, the player's death) and the outcome flags.
#include "economy/GunInHand.h"
#include "levels/LevelReports.h"
#include "levels/LevelsFixture.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefsManager.h"

namespace qf {
namespace {

// Plays levels built in code through the controller and checks its counters, stars and outcome
// flags after each step. Each plan handed to build() becomes one level, with its waves of NPCs and
// its star times. Play is then driven by shots on those NPCs, by direct reports of deaths and
// headshots, or by letting simulated seconds pass. The outcome flags are statics of the controller
// and outlast a scene, so set-up has to clear them. Tests that play the same level twice make a
// separate LevelsWorld for each pass.
class LevelsControllerTest : public test::LevelsTest {};

TEST_F(LevelsControllerTest, SetUpPlaysTheStoredLevelFromItsStartWithItsFirstWave) {
    // The preferences and the stale flag have to be in place before build(), which ends by
    // installing the scene. The expectations below read the state right after that.
    PrefsManager::setCurrentLevel(1);
    PrefsManager::setSelectedGun(2);
    PrefsManager::setGunStatus(2, PrefsManager::unLocked); // owned: a gun only looked at is not handed over
    LevelsController::isGameOver = true;                   // left over from the last scene
    // The empty first plan is there so that the stored level 1 differs from index 0, the level
    // used as a fallback.
    build({{},
           {.mode = LevelMode::TimeTrial,
            .limit = 90,
            .time3Star = 60,
            .time2Star = 30,
            .waves = {{2, 1}, {3, 2}},
            .headShotCount = 1}});
    EXPECT_EQ(LevelsController::instence.get().get(), controller);
    EXPECT_FALSE(controller->levels[0]->activeSelf());
    EXPECT_TRUE(controller->levels[1]->activeSelf());
    EXPECT_EQ(controller->currentLevelNumber, 1);
    EXPECT_TRUE(controller->currentLevel->levelsWave[0].waveParent->activeSelf());
    EXPECT_FALSE(controller->currentLevel->levelsWave[1].waveParent->activeSelf());
    // Hostiles are counted for the running wave only, here 2 of 2 + 3, while friendlies are summed
    // over the whole level, 1 + 2 = 3.
    EXPECT_EQ(controller->wavesEnemy, 2);
    EXPECT_EQ(controller->levelsFriendly, 3) << "friendlies of every wave";
    EXPECT_EQ(controller->levelsTime, 90);
    EXPECT_EQ(controller->levelsMin3StarTime, 60);
    EXPECT_EQ(controller->levelsMin2StarTime, 30);
    EXPECT_EQ(controller->levelsStar, 3);
    // The fixture puts the start point of level n at (n, 0, 4), so x = 1 shows that the player
    // stands at the start of level 1.
    EXPECT_FLOAT_EQ(playerObject->node().position().x, 1.0f);
    EXPECT_FLOAT_EQ(playerObject->node().position().z, 4.0f);
    EXPECT_EQ(weapons->firstWeapon, 2);
    EXPECT_FALSE(gameOver()) << "enabling the controller clears the flags";
}

TEST_F(LevelsControllerTest, AStoredLevelTheSceneLacksPlaysTheFirst) {
    // Two levels give the indices 0 and 1, so a stored 7 is out of range and index 0 is played.
    PrefsManager::setCurrentLevel(7);
    build({{.limit = 30}, {.limit = 40}});
    EXPECT_EQ(controller->currentLevelNumber, 0);
    EXPECT_TRUE(controller->levels[0]->activeSelf());
    EXPECT_EQ(weapons->firstWeapon, 1) << "the gun when none is stored";
}

TEST_F(LevelsControllerTest, ALockedSelectedGunIsNotHandedOverButTheOwnedOneLastShown) {
    PrefsManager::setFirstTimePlay(PrefsManager::no);
    PrefsManager::setGunStatus(1, PrefsManager::unLocked);
    PrefsManager::setGunStatus(2, PrefsManager::unLocked);
    // Guns 1 and 2 are both owned. Expecting 2 therefore tells the remembered gun from simply the
    // first one unlocked.
    engine.prefs().setInt(GunInHand::ownedGunKey, 2);
    PrefsManager::setSelectedGun(3); // looked at in the shop, never bought
    build({{.limit = 30}});
    EXPECT_EQ(weapons->firstWeapon, 2);
}

TEST_F(LevelsControllerTest, TheKindsReportTheirOwnValuesWhateverIsSet) {
    build({{.mode = LevelMode::TimeTrial, .limit = 90, .time3Star = 60, .time2Star = 30},
           {.mode = LevelMode::FreeTime, .time3Star = 45, .time2Star = 80}});
    Level& trial = *controller->levels[0]->component<Level>();
    Level& free = *controller->levels[1]->component<Level>();
    // Every value set here differs from the plan, so a getter that returned what was set would
    // show up below.
    trial.setMode(LevelMode::FreeTime);
    trial.setLevelTime(5);
    free.setLevelTime(5);
    free.setTime3Star(1);
    EXPECT_EQ(trial.getMode(), LevelMode::TimeTrial);
    EXPECT_EQ(trial.getLevelTime(), 90);
    // This has to follow the getLevelTime() call above, because it is that call which brings the
    // field to 90.
    EXPECT_EQ(trial.levelTime, 90) << "the getter keeps the stored field in step";
    EXPECT_EQ(free.getMode(), LevelMode::FreeTime);
    EXPECT_EQ(free.getLevelTime(), 0);
    EXPECT_EQ(free.getTime3Star(), 45);
    EXPECT_EQ(free.getTime2Star(), 80);
}

TEST_F(LevelsControllerTest, CountdownLosesStarsAtTheStarTimesAndEndsTheGameAtZero) {
    build({{.mode = LevelMode::TimeTrial, .limit = 10, .time3Star = 7, .time2Star = 3}});
    controller->StartLevelClock();
    // Half a second in, no tick has fallen. Whole seconds added from here keep every later check
    // midway between two ticks, clear of frame rounding.
    seconds(0.5);
    EXPECT_EQ(controller->levelsTime, 10) << "the first tick waits a second";
    // After n ticks (at 10, 9, ... 11 - n): the time left and the stars.
    const struct {
        // A tick judges the stars by the time it finds and then takes one second off. With a
        // 3-star time of 7, tick 3 finds 8 and leaves 7 with 3 stars; tick 4 finds 7, drops to 2
        // stars and leaves 6.
        int ticks, time, stars;
    } table[] = {{1, 9, 3}, {3, 7, 3}, {4, 6, 2}, {7, 3, 2}, {8, 2, 1}, {10, 0, 1}};
    int done = 0;
    for (const auto& row : table) {
        // The rows hold totals, so only the difference from the row before is run: 1, 2, 1, 3, 1
        // and 2 ticks.
        tickMore(row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(controller->levelsTime, row.time) << "after " << row.ticks << " ticks";
        EXPECT_EQ(controller->levelsStar, row.stars) << "after " << row.ticks << " ticks";
        EXPECT_FALSE(gameOver()) << "after " << row.ticks << " ticks";
    }
    // Tick 10 found 1 and left 0 with the game still open. Tick 11 is the first to find 0, and
    // that ends it.
    tickMore(1);
    EXPECT_TRUE(gameOver()) << "the tick at 0";
    EXPECT_FALSE(complete());
    tickMore(3);
    EXPECT_EQ(controller->levelsTime, 0) << "the clock has stopped";
}

TEST_F(LevelsControllerTest, ACountdownStartedAtZeroEndsTheGameAtItsFirstTick) {
    build({{.mode = LevelMode::FreeTime, .time3Star = 60, .time2Star = 120}});
    // A free-time level has no limit and its clock starts at 0. The countdown is called directly,
    // and the flag is read with no time passing, so the end must come within the call itself.
    controller->levelsCountDownTime();
    EXPECT_TRUE(gameOver());
}

TEST_F(LevelsControllerTest, CountUpLosesStarsAtTheStarTimesAndRunsOn) {
    build({{.mode = LevelMode::FreeTime, .time3Star = 60, .time2Star = 120}});
    // Sixty ticks have found 0 to 59, so the star time of 60 has not been met yet. Tick 61 finds
    // 60 and costs the first star; tick 121 finds 120 and costs the second.
    startAndTick(60);
    EXPECT_EQ(controller->levelsTime, 60);
    EXPECT_EQ(controller->levelsStar, 3) << "until the tick at 60";
    tickMore(1);
    EXPECT_EQ(controller->levelsStar, 2);
    tickMore(60);
    EXPECT_EQ(controller->levelsTime, 121);
    EXPECT_EQ(controller->levelsStar, 1) << "after the tick at 120";
    tickMore(200);
    EXPECT_EQ(controller->levelsTime, 321);
    EXPECT_EQ(controller->levelsStar, 1);
    EXPECT_FALSE(gameOver()) << "a count-up has no end of its own";
}

TEST_F(LevelsControllerTest, TheClockStartsOnceAndStopsAtTheOutcome) {
    build({{.mode = LevelMode::FreeTime, .time3Star = 60, .time2Star = 120}});
    controller->StartLevelClock();
    // A second running clock would bring the time to 10 after 5.5 s instead of 5.
    controller->StartLevelClock();
    seconds(5.5);
    EXPECT_EQ(controller->levelsTime, 5) << "one clock, not two";
    // The default plan has one hostile and asks for no headshots, so this single kill completes
    // the level.
    kill(0, 0);
    EXPECT_TRUE(complete());
    seconds(3.0);
    EXPECT_EQ(controller->levelsTime, 5) << "the tick after completion stops the clock";
}

TEST(LevelsControllerWaves, TheLastWaveCompletesOnlyWithEnoughHeadshots) {
    for (bool headHit : {false, true}) {
        SCOPED_TRACE(headHit ? "with a head hit" : "without a head hit");
        test::LevelsWorld level;
        level.build({{.limit = 60, .waves = {{2, 0}}, .headShotCount = 1}});
        if (headHit) level.shoot(0, 0, 10.0f, true); // it does not kill: it still counts
        // Both killing shots go to the body, so the only headshot there can be is the one above.
        level.kill(0, 0);
        level.kill(0, 1);
        EXPECT_EQ(level.controller->levelsHeadshot, headHit ? 1 : 0);
        EXPECT_EQ(LevelsController::isLevelComplete.get(), headHit);
        // Too few headshots leave the level open rather than failed: neither flag is set.
        EXPECT_FALSE(LevelsController::isGameOver.get());
    }
}

TEST_F(LevelsControllerTest, OnlyThePlayersHitsOnALivingHeadAreHeadshots) {
    build({{.limit = 60, .waves = {{2, 0}}, .headShotCount = 1}});
    SceneObject& other = make("SomeoneElse");
    DamageZone& head = *npcs[0][0][0]->object().children().front()->component<DamageZone>();
    // The first hit names an attacker other than the player and the second names none. Both land
    // on a living head, so only the attacker can rule them out.
    head.ApplyDamageFrom(10.0f, {.attacker = &other});
    head.ApplyDamage(10.0f);
    EXPECT_EQ(controller->levelsHeadshot, 0);
    kill(0, 0, true);
    EXPECT_EQ(controller->levelsHeadshot, 1) << "the killing head hit counts";
    shoot(0, 0, 10.0f, true);
    EXPECT_EQ(controller->levelsHeadshot, 1) << "a hit on the dead does not";
    EXPECT_EQ(controller->wavesEnemy, 1) << "and a dead NPC dies once";
}

TEST_F(LevelsControllerTest, WavesFollowOneAnotherAndTheIndexStaysOnTheLast) {
    build({{.limit = 60, .waves = {{1, 0}, {1, 0}}, .headShotCount = 1}});
    Level& level = *controller->currentLevel;
    // A body shot empties wave 0, which moves the index to 1 and switches on the next wave's
    // parent with its own count of 1.
    kill(0, 0);
    EXPECT_EQ(controller->levelsWave, 1);
    EXPECT_TRUE(level.levelsWave[1].waveParent->activeSelf());
    EXPECT_EQ(controller->wavesEnemy, 1);
    kill(1, 0);
    EXPECT_FALSE(complete()) << "no headshot yet";
    EXPECT_EQ(controller->levelsWave, 1) << "the index stays on the last wave";
    // The argument says whether the dead NPC was friendly. The wave count was already 0, so it
    // goes to -1 while the index stays inside the wave list.
    reportNpcDeath(false); // one more hostile than the waves declare
    EXPECT_EQ(controller->levelsWave, 1);
    EXPECT_EQ(controller->wavesEnemy, -1);
    EXPECT_FALSE(complete());
    // The headshot has to come first: the death reported after it finds the requirement met. The
    // hostile count is below 0 by then, so completion cannot depend on hitting exactly 0.
    reportHeadshot();
    reportNpcDeath(false);
    EXPECT_TRUE(complete()) << "the next death finds the headshots met";
}

TEST_F(LevelsControllerTest, AFriendlysDeathCostsAStarWhileFriendliesAreCounted) {
    build({{.limit = 60, .waves = {{1, 2}}}});
    // Within a wave the fixture makes the hostiles first, so NPC 0 is the hostile and NPCs 1 and 2
    // are friendly.
    kill(0, 1);
    EXPECT_EQ(controller->levelsFriendly, 1);
    EXPECT_EQ(controller->levelsStar, 2);
    EXPECT_EQ(controller->wavesEnemy, 1) << "a friendly is not an enemy";
    // The counter is forced to 0 while a friendly still lives, so that the next death meets the
    // lower limit.
    controller->levelsFriendly = 0;
    kill(0, 2);
    EXPECT_EQ(controller->levelsFriendly, 0) << "never below 0";
    EXPECT_EQ(controller->levelsStar, 2) << "a death at 0 friendlies changes nothing";
}

TEST(LevelsControllerOutcome, ThePlayersDeathFailsAnOpenLevelOnly) {
    for (bool completedFirst : {false, true}) {
        SCOPED_TRACE(completedFirst ? "after completion" : "in play");
        test::LevelsWorld level;
        level.build({{.limit = 60}});
        if (completedFirst) level.kill(0, 0);
        level.vitals->ApplyDamage(500.0f);
        EXPECT_TRUE(level.vitals->isDead);
        EXPECT_EQ(LevelsController::isGameOver.get(), !completedFirst);
        // The reason follows the flag: a death after completion leaves it at None, so a won level
        // does not turn into a lost one.
        EXPECT_EQ(level.controller->failure,
                  completedFirst ? LevelsController::Failure::None : LevelsController::Failure::Caught);
    }
}

TEST_F(LevelsControllerTest, BothFlagsWhenTheCountdownFindsNoStarsAfterCompletion) {
    build({{.limit = 60, .waves = {{1, 3}}}});
    controller->StartLevelClock();
    // At 1.2 s the first tick is past and the next is due at 2 s, so the kills below all fall
    // between two ticks.
    seconds(1.2);
    kill(0, 0);
    ASSERT_TRUE(complete());
    // Friendly deaths still cost stars after completion, and three of them take 3 stars to 0.
    for (int i = 1; i <= 3; ++i) kill(0, i);
    EXPECT_EQ(controller->levelsStar, 0);
    // This second contains the tick at 2 s. It finds no stars left and sets the game-over flag
    // beside the completion flag.
    seconds(1.0);
    EXPECT_TRUE(complete());
    EXPECT_TRUE(gameOver());
    seconds(2.0);
    EXPECT_TRUE(hud->popupLevelComplete->activeSelf()) << "the result stands";
    EXPECT_FALSE(hud->popupLevelFailed->activeSelf());
}

TEST_F(LevelsControllerTest, WithoutAControllerTheReportsDoNothing) {
    // No build() here: the scene holds one NPC and no controller, so its death and the headshot
    // are reported with no instance to receive them.
    SceneObject& npc = make("Loner");
    auto& body = npc.addComponent<DamageReceiver>();
    install();
    body.ApplyDamage(1000.0f);
    reportHeadshot();
    EXPECT_TRUE(body.dead);
    EXPECT_EQ(LevelsController::instence.get().get(), nullptr);
}

} // namespace
} // namespace qf
