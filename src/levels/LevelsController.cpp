/*
 * Runs one level from set-up to outcome. onCreate picks the stored level and copies its numbers
 * into the controller's counters; StartLevelClock then arms a tick that re-arms itself each second
 * until an outcome stops it. Death and headshot reports change the same counters from outside, and
 * checkIsLevelComplete advances the waves from them. isGameOver and isLevelComplete are the shared
 * gate: the ticks, the death hook and the completion check consult them, so a decided level is not
 * decided again. Popups follow through delayed calls.
 */
#include "levels/LevelsController.h"

#include "economy/GunInHand.h"

#include "levels/LevelHud.h"
#include "levels/LevelResults.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefsManager.h"
#include "tasks/UIController.h"

namespace qf {

void LevelsController::describe(TypeInfo<LevelsController>& t) {
    t.field("isClearPreferences", &LevelsController::isClearPreferences)
        .field("levels", &LevelsController::levels);
    t.field("_UIController", &LevelsController::_UIController).field("player", &LevelsController::player);
    t.field("levelsWave", &LevelsController::levelsWave).field("wavesEnemy", &LevelsController::wavesEnemy);
    t.field("levelsFriendly", &LevelsController::levelsFriendly)
        .field("levelsTime", &LevelsController::levelsTime);
    t.field("levelsMin3StarTime", &LevelsController::levelsMin3StarTime)
        .field("levelsMin2StarTime", &LevelsController::levelsMin2StarTime);
    t.field("levelsStar", &LevelsController::levelsStar)
        .field("levelsBullet", &LevelsController::levelsBullet);
    t.field("levelsHeadshot", &LevelsController::levelsHeadshot)
        .field("levelsReward", &LevelsController::levelsReward);
    t.field("currentLevel", &LevelsController::currentLevel).field("ourPlayer", &LevelsController::ourPlayer);
    t.field("currentLevelNumber", &LevelsController::currentLevelNumber)
        .field("clockStarted", &LevelsController::clockStarted);
    t.classField("instence", LevelsController::instence);
    t.classField("isGameOver", LevelsController::isGameOver);
    t.classField("isLevelComplete", LevelsController::isLevelComplete);
    t.handler("levelsCountDownTime", &LevelsController::levelsCountDownTime);
    t.handler("CountLevelsTime", &LevelsController::CountLevelsTime);
    t.handler("checkIsLevelComplete", &LevelsController::checkIsLevelComplete);
    t.handler("LevelComplete", &LevelsController::LevelComplete);
    t.handler("setLevelComplete", &LevelsController::setLevelComplete);
    t.handler("LevelFaild", &LevelsController::LevelFaild);
    t.handler("setLevelFaild", &LevelsController::setLevelFaild);
    t.handler("StartLevelClock", &LevelsController::StartLevelClock);
}

void LevelsController::onCreate() {
    instence = Ref<LevelsController>(this);
    // The wipe comes before the level number is read, so the level is then chosen from the emptied
    // store.
    if (isClearPreferences) engine().prefs().deleteAll();
    giveSelectedGun();
    setUpLevel(PrefsManager::getCurrentLevel());
    subscribeToPlayerDeath();
}

// The flags belong to the class, not to one controller, so an outcome from the level played before
// would otherwise stop this one's clock.
void LevelsController::onEnable() {
    isGameOver = false;
    isLevelComplete = false;
}

void LevelsController::giveSelectedGun() {
    // The shop's selected gun may be one only looked at; the player plays with the owned one.
    if (PlayerWeapons* weapons = player.get()) weapons->equip(GunInHand::gunForPlay());
}

// Switches every level off, then the chosen one on, so exactly one plays whatever state the scene
// was saved in. The counters are filled only after the level is known to have a wave.
void LevelsController::setUpLevel(int number) {
    for (const Ref<SceneObject>& level : levels) {
        if (SceneObject* o = level.get()) o->setActive(false);
    }
    // A stored number the scene has no level for (a store from a build with more levels) plays the
    // first level rather than none.
    if (number < 0 || number >= levelCount() || !levels[static_cast<std::size_t>(number)]) {
        engine().log().warning("levels: no level " + std::to_string(number) +
                               " in this scene; playing level 0");
        number = 0;
    }
    // Tested after the fallback to 0, so it covers both an empty list and an unset first entry;
    // past this point the indexed entry exists.
    if (levels.empty() || !levels.front()) {
        engine().log().error("levels: " + object().path() + " has no levels");
        return;
    }
    currentLevelNumber = number;
    SceneObject& levelObject = *levels[static_cast<std::size_t>(number)];
    levelObject.setActive(true);
    Level* level = levelObject.component<Level>();
    // Assigned before the check: an object without a Level leaves this null, and StartLevelClock
    // and checkIsLevelComplete then do nothing.
    currentLevel = level;
    if (!level || level->levelsWave.empty()) {
        engine().log().error("levels: " + levelObject.path() + " has no Level with a wave");
        return;
    }
    levelsWave = 0;
    levelsStar = 3;
    // Hostiles are counted for the first wave only and reloaded at each step, while friendlies are
    // summed over the waves: waves with 1, 0 and 2 friendlies add 3.
    wavesEnemy = level->levelsWave.front().levelsEnemy;
    for (const Wave& wave : level->levelsWave) levelsFriendly += wave.levelsFriendly;
    levelsTime = level->getLevelTime();
    levelsMin3StarTime = level->getTime3Star();
    levelsMin2StarTime = level->getTime2Star();
    levelsReward = level->cashFor1Star;
    placePlayer(*level);
    // The first wave's parent is left on rather than switched off and on again: its NPCs set
    // themselves up each time they are enabled.
    SceneObject* first = level->levelsWave.front().waveParent.get();
    for (const Wave& wave : level->levelsWave) {
        if (SceneObject* parent = wave.waveParent.get(); parent && parent != first) parent->setActive(false);
    }
    if (first) first->setActive(true);
}

void LevelsController::placePlayer(const Level& level) {
    SceneObject* rig = ourPlayer.get();
    const Node* start = level.playerStartPosition.get();
    if (!rig || !start) return;
    // Position and rotation are both taken, so the start node also decides which way the player
    // faces.
    rig->node().setPosition(start->position());
    rig->node().setRotation(start->rotation());
}

void LevelsController::subscribeToPlayerDeath() {
    SceneObject* rig = ourPlayer.get();
    PlayerVitals* vitals = rig ? rig->componentInChildren<PlayerVitals>(true) : nullptr;
    if (!vitals) return;
    // The hook captures nothing and looks the controller up when the death happens, so it holds no
    // pointer to this one.
    vitals->addDeathHook([] {
        LevelsController* controller = LevelsController::instence.get().get();
        if (controller && !isGameOver && !isLevelComplete) {
            // The reason is set before LevelFaild, which fills in a reason only when there is
            // none.
            controller->failure = Failure::Caught;
            controller->LevelFaild();
        }
    });
}

void LevelsController::StartLevelClock() {
    // The guard keeps a second call from arming a second tick, which would run the clock at double
    // speed.
    if (clockStarted || !currentLevel) return;
    clockStarted = true;
    if (currentLevel->getMode() == LevelMode::TimeTrial) {
        invoke(&LevelsController::levelsCountDownTime, 1.0);
    } else {
        invoke(&LevelsController::CountLevelsTime, 1.0);
    }
}

// One tick of the countdown, handling the time before lowering it. With a limit of 180 and marks
// 120 and 60, the tick that finds 120 takes a star and leaves 119, the one that finds 60 leaves
// one star, and the one that finds 0 fails the level. Finishing with exactly 120 left therefore
// still keeps the star.
void LevelsController::levelsCountDownTime() {
    if (levelsStar <= 0) {
        timeUp(Failure::NoStars);
        return;
    }
    if (levelsTime > 0) {
        // Returning without re-arming is what ends the clock once there is an outcome.
        if (isLevelComplete || isGameOver) return;
        if (levelsTime == levelsMin3StarTime) {
            --levelsStar;
        } else if (levelsTime == levelsMin2StarTime) {
            levelsStar = 1;
        }
        --levelsTime;
        invoke(&LevelsController::levelsCountDownTime, 1.0);
        return;
    }
    if (!isLevelComplete && !isGameOver) timeUp(Failure::TimeUp);
}

void LevelsController::timeUp(Failure why) {
    // Once completed, losing the stars still raises the flag, but the result stands: no popup.
    const bool wasOpen = !isGameOver && !isLevelComplete;
    isGameOver = true;
    if (!wasOpen) return;
    failure = why;
    invoke(&LevelsController::setLevelFaild, 0.5);
}

// The count-up compares before it adds: with marks 90 and 150, the tick that finds 90 takes a star
// and moves to 91, so a finish at 90 keeps it. Finding 150 sets one star outright, whatever is
// held.
void LevelsController::CountLevelsTime() {
    if (isLevelComplete || isGameOver) return;
    if (levelsTime == levelsMin3StarTime) {
        --levelsStar;
    } else if (levelsTime == levelsMin2StarTime) {
        levelsStar = 1;
    }
    ++levelsTime;
    invoke(&LevelsController::CountLevelsTime, 1.0);
}

// Runs after each hostile death and acts once the wave's count is 0 or less. With three waves the
// index goes 0, 1, 2, and only a call made at index 2 can complete the level. reportHeadshot does
// not call this, so a level short of headshots is looked at again at the next hostile death.
void LevelsController::checkIsLevelComplete() {
    Level* level = currentLevel.get();
    if (!level || level->levelsWave.empty() || wavesEnemy > 0) return;
    const int last = static_cast<int>(level->levelsWave.size()) - 1;
    if (levelsWave < last) {
        ++levelsWave;
        const Wave& wave = level->levelsWave[static_cast<std::size_t>(levelsWave)];
        if (SceneObject* parent = wave.waveParent.get()) parent->setActive(true);
        // Replaces the old count instead of adding to it, so a count that went below 0 does not
        // shorten the new wave.
        wavesEnemy = wave.levelsEnemy;
        return;
    }
    // The last wave is cleared. The index stays on it, so deaths beyond what the waves declare
    // (after the headshots fell short) read nothing past the list; each such death checks the
    // headshots again, and the level stays open until they are met.
    levelsWave = last;
    // With one headshot asked for and none made, 1 - 0 is above 0 and the level stays open; extra
    // headshots go negative and pass. The flag test keeps later deaths from storing the result
    // twice.
    if (!isLevelComplete && level->headShotCount - levelsHeadshot <= 0) LevelComplete();
}

void LevelsController::LevelComplete() {
    // Raised first, so the clock's next tick stops and a death during the delay no longer fails
    // the level.
    isLevelComplete = true;
    // Stored now, not in the delayed step: leaving the level in the next 1.5 s keeps the result.
    storeLevelResult(currentLevelNumber, currentLevel ? currentLevel->getMode() : LevelMode::TimeTrial,
                     levelsStar, levelsTime, levelCount());
    invoke(&LevelsController::setLevelComplete, 1.5);
}

void LevelsController::setLevelComplete() {
    if (LevelHud* hud = LevelHud::instance.get().get()) hud->ShowLevelComplete(*this);
}

void LevelsController::LevelFaild() {
    isGameOver = true;
    // A caller that gives no reason is taken as a catch; a reason already set is kept.
    if (failure == Failure::None) failure = Failure::Caught;
    invoke(&LevelsController::setLevelFaild, 0.5);
}

void LevelsController::setLevelFaild() {
    // Without a HUD in the scene the outcome stands in the flags alone and nothing is shown.
    if (LevelHud* hud = LevelHud::instance.get().get()) hud->ShowLevelFailed(*this);
}

} // namespace qf
