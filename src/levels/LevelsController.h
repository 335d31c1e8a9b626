#pragma once
// LevelsController: plays the stored current level of a scene that holds several levels. At
// set-up it switches on that level's object and its first wave, puts the player at the level's
// start point and hands the weapon set the gun chosen in the shop. In play it counts the hostile
// NPCs left in the wave, the friendly ones alive, the headshots and the stars left, runs the
// level's clock once the level starts (StartLevelClock), steps from wave to wave, and raises one
// of the class-wide outcome flags, which the HUD and the kit's reports read. A completed level's
// result is stored at once (LevelResults); the outcome popups follow (LevelHud).
//
// The kit reports into it through LevelReports (NPC deaths, headshots, the player's death).

#include "levels/Level.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class PlayerWeapons;
class UIController;

class LevelsController : public Component {
public:
    static inline ClassWide<Ref<LevelsController>> instence;
    static inline ClassWide<bool> isGameOver{false};
    static inline ClassWide<bool> isLevelComplete{false};

    /// Why a level failed, for the failed popup.
    enum class Failure { None, TimeUp, NoStars, Caught };

    bool isClearPreferences = false;      ///< erase the whole store at set-up (for testing a level)
    std::vector<Ref<SceneObject>> levels; ///< one object per level, by level number; each with a Level
    Ref<UIController> _UIController;
    Ref<PlayerWeapons> player; ///< the player's weapon set
    int levelsWave = 0;        ///< index of the current wave
    int wavesEnemy = 0;        ///< hostile NPCs of the wave still alive (may go below 0)
    int levelsFriendly = 0;    ///< friendly NPCs alive, over all waves
    int levelsTime = 0;        ///< the clock, s: time left (countdown) or time spent (count-up)
    int levelsMin3StarTime = 0;
    int levelsMin2StarTime = 0;
    int levelsStar = 3;
    int levelsBullet = 0;
    int levelsHeadshot = 0;
    int levelsReward = 0;
    Ref<Level> currentLevel;
    Ref<SceneObject> ourPlayer; ///< moved to the level's start point

    // Ours, beyond the level's own state.
    int currentLevelNumber = 0;
    bool clockStarted = false;
    Failure failure = Failure::None;

    static void describe(TypeInfo<LevelsController>& t);

    void onCreate() override;
    void onEnable() override;

    void levelsCountDownTime();
    void CountLevelsTime();
    void checkIsLevelComplete();
    void LevelFaild();

    /// The first tick of the level's clock, 1 s from now: the countdown for a time-trial level,
    /// the count-up for a free-time one. Only the first call counts.
    void StartLevelClock();
    /// Number of levels in the scene.
    int levelCount() const { return static_cast<int>(levels.size()); }

private:
    void LevelComplete();
    void setLevelComplete();
    void setLevelFaild();

    void setUpLevel(int number);
    void giveSelectedGun();
    void placePlayer(const Level& level);
    void subscribeToPlayerDeath();
    void timeUp(Failure why);
};

} // namespace qf
