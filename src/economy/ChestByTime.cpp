/*
 * Counts down to a stored unlock moment and pays out once it has passed. onCreate loads that
 * moment or stores a new one, and onEnable starts the Timer routine, which runs CompairTime at
 * once and then after each real second. When the moment has passed, CompairTime sets isOpen and
 * stops the routines. GetReward pays only if isOpen was set, then stores the next moment and
 * starts the routine again. targetDate and currentDate are both local ticks, so they compare
 * directly; only the stored text uses the binary form.
 */
#include "economy/ChestByTime.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AppServices.h"
#include "platform/services/BinaryDate.h"
#include "platform/services/DeviceClock.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qf {

namespace {

void setChestText(const Ref<UiText>& label, const std::string& value) {
    if (UiText* t = label.get()) t->text = value;
}

// Turns hours into 100-ns ticks, so 0.5 becomes 18,000,000,000. The limit is tested while the
// value is still a double, because casting one outside the int64_t range is undefined behaviour.
int64_t waitTicks(double hours) {
    const double ticks = hours * static_cast<double>(kTicksPerHour);
    if (!(ticks > 0.0)) return 0; // a negative or NaN wait opens at the next check
    return ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<int64_t>(ticks);
}

} // namespace

void ChestByTime::describe(TypeInfo<ChestByTime>& t) {
    using C = ChestByTime;
    t.field("rewardCash", &C::rewardCash).field("timeInHours", &C::timeInHours);
    t.field("lockedObject", &C::lockedObject).field("unlockedObject", &C::unlockedObject);
    t.field("cashDisplayerText", &C::cashDisplayerText);
    t.field("hours", &C::hours).field("min", &C::min).field("sec", &C::sec);
    t.field("chestInfo", &C::chestInfo).field("recievedCash", &C::recievedCash);
    t.field("time", &C::time).field("clearPrefs", &C::clearPrefs);
    t.field("isOpen", &C::isOpen);
    t.handler("GetReward", &C::GetReward);
}

void ChestByTime::onCreate() {
    // Wipes the whole store, not just the chest's key, and must come before the hasKey test so
    // that a fresh wait follows.
    if (clearPrefs && engine().app().isAuthoringTool()) engine().prefs().deleteAll();
    targetDate = engine().prefs().hasKey(unlockKey) ? readStoredUnlock() : storeNextUnlock();
    showOpen(false);
    // The timer starts in onEnable, which follows at once.
}

void ChestByTime::onEnable() {
    if (isOpen) return;
    // Stopping by name first keeps a second Timer from running beside an earlier one.
    stopRoutines("Timer");
    startRoutine("Timer", Timer());
}

int64_t ChestByTime::storeNextUnlock() {
    const DeviceClock& clock = engine().deviceClock();
    const int64_t wait = waitTicks(timeInHours);
    // The clock is capped before the addition, so the sum can't overflow: with a wait of kMaxTicks
    // the cap is 0 and the result is exactly kMaxTicks.
    const int64_t unlock = std::min(clock.localTicks(), kMaxTicks - wait) + wait; // never past 9999
    engine().prefs().setString(unlockKey, binaryDateText(localToBinary(unlock, clock.utcOffsetTicks())));
    return unlock;
}

int64_t ChestByTime::readStoredUnlock() {
    const std::string stored = engine().prefs().getString(unlockKey);
    const std::optional<int64_t> binary = parseBinaryDateText(stored);
    const std::optional<int64_t> local =
        binary ? localFromBinary(*binary, engine().deviceClock().utcOffsetTicks()) : std::nullopt;
    if (local) return *local;
    engine().log().warning("chest on \"" + object().path() + "\": \"" + std::string(unlockKey) +
                           "\" holds \"" + stored.substr(0, 40) +
                           "\", not a 64-bit date; starting a fresh wait");
    return storeNextUnlock();
}

Routine ChestByTime::Timer() {
    for (;;) {
        CompairTime();
        co_await waitRealSeconds(1.0);
    }
}

void ChestByTime::CompairTime() {
    currentDate = engine().deviceClock().localTicks();
    const std::string amount = std::to_string(rewardCash);
    // The comparison is strict: at the exact unlock tick the countdown still reads 0 : 0 : 0, and
    // the chest opens at a later check.
    if (targetDate < currentDate) {
        showOpen(true);
        isOpen = true;
        setChestText(chestInfo, "Get " + amount + " cash Now.");
        setChestText(recievedCash, "Recieve " + amount + " cash");
        setChestText(cashDisplayerText, amount + " $");
        stopAllRoutines();
        return;
    }
    const int64_t left = targetDate - currentDate;
    // Each unit is cut to its own range and not zero-padded: 93,784 seconds left (1 day, 2 h, 3
    // min, 4 s) shows as 2 : 3 : 4.
    const std::string h = std::to_string(left / kTicksPerHour % 24);
    const std::string m = std::to_string(left / kTicksPerMinute % 60);
    const std::string s = std::to_string(left / kTicksPerSecond % 60);
    setChestText(hours, h);
    setChestText(min, m);
    setChestText(sec, s);
    setChestText(chestInfo, "Get " + amount + " cash in " + h + " : " + m + " : " + s + " .");
}

void ChestByTime::GetReward() {
    // The flag is read and cleared before anything else, so a second press finds it false and pays
    // nothing, though it still restarts the full wait.
    const bool collecting = isOpen;
    isOpen = false;
    targetDate = storeNextUnlock();
    // The next wait and the cash reach the disk together (setTotalCash flushes both), so a crash
    // can neither pay twice for one opening nor lose the payment.
    if (collecting) {
        PrefsManager::setTotalCash(rewardCash);
    } else {
        engine().prefs().flush();
    }
    showOpen(false);
    stopAllRoutines();
    startRoutine("Timer", Timer());
}

void ChestByTime::showOpen(bool open) {
    if (SceneObject* locked = lockedObject.get()) locked->setActive(!open);
    if (SceneObject* unlocked = unlockedObject.get()) unlocked->setActive(open);
}

} // namespace qf
