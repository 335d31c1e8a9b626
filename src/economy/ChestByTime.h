#pragma once
// ChestByTime: the main menu's reward chest. It opens `timeInHours` after the last collection, by
// the device's clock, so the wait goes on while the game is closed. While waiting it shows
// `lockedObject` and a countdown (hours 0..23, minutes, seconds; whole days are not shown), checked
// once a second of real time, so it ticks on while the game is paused; once the unlock moment has
// passed it shows `unlockedObject` with the amount. Collecting (GetReward) credits `rewardCash` to
// the shop's cash balance ("PlayerTotalCash", the one spent on guns), once per opening, and starts
// the next wait. The unlock moment is kept under "UnlockChestTime" as the decimal text of its
// 64-bit binary date (BinaryDate.h); a stored text that is not one is logged and replaced by a
// fresh wait.
//
//   Chest: ChestByTime { rewardCash 500, timeInHours 4, lockedObject Chest/Locked, ... }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <string_view>

namespace qf {

class UiText;

class ChestByTime : public Component {
public:
    static constexpr std::string_view unlockKey = "UnlockChestTime";

    int rewardCash = 0;
    double timeInHours = 0.0; ///< hours of the wait (fractions allowed)
    Ref<SceneObject> lockedObject;
    Ref<SceneObject> unlockedObject;
    Ref<UiText> cashDisplayerText;
    Ref<UiText> hours;
    Ref<UiText> min;
    Ref<UiText> sec;
    Ref<UiText> chestInfo;
    Ref<UiText> recievedCash;
    int time = 0;            ///< not used
    bool clearPrefs = false; ///< wipe the store at creation, in the authoring tool only

    // State: local date-times, 100-ns ticks since 0001-01-01 (DeviceClock.h).
    int64_t currentDate = 0; ///< the device's local time at the last check
    int64_t targetDate = 0;  ///< the unlock moment
    bool isOpen = false;     ///< the open look is up and its cash not yet collected

    static void describe(TypeInfo<ChestByTime>& t);

    void onCreate() override;
    /// Shown again after being hidden (routines stop with their object): the countdown goes on.
    void onEnable() override;
    void GetReward();

private:
    Routine Timer();
    void CompairTime();
    /// Now plus the wait, stored under unlockKey (flushed by the caller where it matters).
    int64_t storeNextUnlock();
    int64_t readStoredUnlock();
    void showOpen(bool open);
};

} // namespace qf
