#pragma once
// Levels built in code: a controller over a set of levels (each a LevelTimeTrial or a
// LevelFreeTime with a start point and waves of plain NPCs: a DamageReceiver with a head zone),
// the player with vitals and a weapon set, and the level's HUD part. Frames run at 1/60 s.

#include "levels/LevelHud.h"
#include "levels/LevelsController.h"
#include "npc/DamageReceiver.h"
#include "npc/DamageZone.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace qf::test {

struct LevelPlan {
    LevelMode mode = LevelMode::TimeTrial;
    int limit = 0; ///< time-trial only
    int time3Star = 0;
    int time2Star = 0;
    /// Per wave: hostile NPCs, friendly NPCs.
    std::vector<std::pair<int, int>> waves{{1, 0}};
    int headShotCount = 0;
};

class LevelsTest : public EngineTest {
public:
    void build(const std::vector<LevelPlan>& plans) {
        playerObject = &make("Player");
        vitals = &playerObject->addComponent<PlayerVitals>();
        weapons = &make("WeaponHolder", playerObject).addComponent<PlayerWeapons>();
        SceneObject& root = make("Levels");
        controller = &root.addComponent<LevelsController>();
        controller->player = weapons;
        controller->ourPlayer = playerObject;
        for (std::size_t n = 0; n < plans.size(); ++n) addLevel(root, plans[n], static_cast<int>(n));
        buildHud();
        install();
    }

    void addLevel(SceneObject& root, const LevelPlan& plan, int n) {
        SceneObject& levelObject = make("Night" + std::to_string(n), &root);
        Level* level = nullptr;
        if (plan.mode == LevelMode::TimeTrial) {
            auto& trial = levelObject.addComponent<LevelTimeTrial>();
            trial.levelsTime = plan.limit;
            trial.timeFor3Star = plan.time3Star;
            trial.timeFor2Star = plan.time2Star;
            level = &trial;
        } else {
            auto& free = levelObject.addComponent<LevelFreeTime>();
            free.timeFor3Star = plan.time3Star;
            free.timeFor2Star = plan.time2Star;
            level = &free;
        }
        level->headShotCount = plan.headShotCount;
        SceneObject& start = make("Start", &levelObject);
        start.node().setLocalPosition({static_cast<float>(n), 0.0f, 4.0f});
        level->playerStartPosition = &start.node();
        npcs.emplace_back();
        for (std::size_t w = 0; w < plan.waves.size(); ++w) {
            SceneObject& parent = make("Wave" + std::to_string(w), &levelObject);
            npcs.back().emplace_back();
            for (int i = 0; i < plan.waves[w].first + plan.waves[w].second; ++i) {
                SceneObject& npc = make("NPC" + std::to_string(i), &parent);
                auto& body = npc.addComponent<DamageReceiver>();
                body.friendly = i >= plan.waves[w].first;
                make("Head", &npc).addComponent<DamageZone>().isHead = true;
                npcs.back().back().push_back(&body);
            }
            level->levelsWave.push_back({&parent, plan.waves[w].first, plan.waves[w].second});
        }
        controller->levels.push_back(&levelObject);
    }

    void buildHud() {
        SceneObject& hudObject = make("LevelHud");
        hud = &hudObject.addComponent<LevelHud>();
        hud->clockText = &make("Clock", &hudObject).addComponent<UiText>();
        for (int i = 0; i < 3; ++i) hud->clockStars.push_back(&make("ClockStar", &hudObject));
        hud->popupLevelComplete = &make("PopupLevelComplete", &hudObject);
        hud->popupLevelComplete->setActive(false);
        hud->completeTime = &make("Time", hud->popupLevelComplete.get()).addComponent<UiText>();
        hud->completeBest = &make("Best", hud->popupLevelComplete.get()).addComponent<UiText>();
        hud->nextButton = &make("Next", hud->popupLevelComplete.get());
        for (int i = 0; i < 3; ++i)
            hud->completeStars.push_back(&make("Star", hud->popupLevelComplete.get()));
        hud->popupLevelFailed = &make("PopupLevelFailed", &hudObject);
        hud->popupLevelFailed->setActive(false);
        hud->failedReason = &make("Reason", hud->popupLevelFailed.get()).addComponent<UiText>();
    }

    /// Starts the clock and runs until `count` ticks have run (ticks fall 1 s apart, the first
    /// 1 s after the start; the checks sit half a second after a tick).
    void startAndTick(int count) {
        controller->StartLevelClock();
        seconds(0.5 + count);
    }
    void tickMore(int count) { seconds(count); }

    /// The player's shot on NPC `i` of wave `w` of the current level, on its body or its head.
    void shoot(int w, int i, float damage, bool head = false) {
        DamageReceiver& body = *npcs[static_cast<std::size_t>(controller->currentLevelNumber)]
                                    [static_cast<std::size_t>(w)][static_cast<std::size_t>(i)];
        DamageInfo byPlayer{.attacker = playerObject};
        if (head) {
            body.object().children().front()->component<DamageZone>()->ApplyDamageFrom(damage, byPlayer);
        } else {
            body.ApplyDamageFrom(damage, byPlayer);
        }
    }
    void kill(int w, int i, bool head = false) { shoot(w, i, 1000.0f, head); }

    bool gameOver() const { return LevelsController::isGameOver.get(); }
    bool complete() const { return LevelsController::isLevelComplete.get(); }

    LevelsController* controller = nullptr;
    LevelHud* hud = nullptr;
    SceneObject* playerObject = nullptr;
    PlayerVitals* vitals = nullptr;
    PlayerWeapons* weapons = nullptr;
    /// By level, wave and NPC.
    std::vector<std::vector<std::vector<DamageReceiver*>>> npcs;
};

/// A world of its own, for a test that plays the same level more than once.
class LevelsWorld : public LevelsTest {
public:
    void TestBody() override {}
};

} // namespace qf::test
