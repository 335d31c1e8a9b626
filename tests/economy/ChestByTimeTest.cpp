/*
 * Runs a timed reward chest against a device clock and a preference store that the tests set
 * themselves. The unlock instant lives in the store as text, and the chest reads it at its start,
 * so a test that needs a certain wait stores it before building. Building runs one frame, which
 * makes the first check; after that, passing time drives the countdown, and collecting begins a
 * new wait. The results are read from the chest's texts, its two looks and the stored values.
 */
#include "economy/ChestByTime.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/BinaryDate.h"
#include "platform/services/DeviceClock.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

namespace qf::test {

namespace {

// A chest of 500 cash every 2 hours with all its looks and texts, built on a clock set to
// 2026-12-25 10:00 at UTC+01:00.
class ChestByTimeTest : public EngineTest {
protected:
    // The parse result is dereferenced unchecked, so the text passed in must be a valid ISO time.
    static int64_t at(const char* iso) { return *parseIsoLocal(iso); }

    void SetUp() override { engine.deviceClock().set(at("2026-12-25T10:00:00"), kTicksPerHour); }

    // Hangs the text under root, which build has to create first.
    UiText& text(const char* name) {
        SceneObject& o = make(name, root);
        return o.addComponent<UiText>();
    }

    // Any stored unlock or cash must be in place before this call. The fields are filled before
    // install, so that the chest finds its texts and objects at its first check.
    void build() {
        root = &make("Chest");
        locked = &make("Locked", root);
        unlocked = &make("Unlocked", root);
        chest = &root->addComponent<ChestByTime>();
        chest->rewardCash = 500;
        chest->timeInHours = 2.0;
        chest->lockedObject = locked;
        chest->unlockedObject = unlocked;
        chest->hours = &text("Hours");
        chest->min = &text("Min");
        chest->sec = &text("Sec");
        chest->chestInfo = &text("Info");
        chest->recievedCash = &text("Received");
        chest->cashDisplayerText = &text("Amount");
        install();
        frames(1);
    }

    std::string info() const { return chest->chestInfo->text; }
    // Stores a local time together with its UTC offset, in the text form that the chest reads
    // back. The default offset matches the clock from SetUp; the instant does not depend on what
    // the clock is set to.
    void storeUnlock(const char* local, int64_t offset = kTicksPerHour) {
        engine.prefs().setString(ChestByTime::unlockKey, binaryDateText(localToBinary(at(local), offset)));
    }

    // The scene objects belong to the engine. After a test destroys root, these pointers are stale
    // until build fills them again.
    SceneObject* root = nullptr;
    SceneObject* locked = nullptr;
    SceneObject* unlocked = nullptr;
    ChestByTime* chest = nullptr;
};

// The stored value is turned back with the same offset and must read 10:00 plus two hours. The
// first line shows the full 2 : 0 : 0, although the parts are truncated, so the first check must
// see no time lost: a single tick less would read 1 : 59 : 59.
TEST_F(ChestByTimeTest, AFirstStartStoresStartPlusTheWaitAndCountsDownClosed) {
    build();
    const auto stored = parseBinaryDateText(engine.prefs().getString(ChestByTime::unlockKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(localFromBinary(*stored, kTicksPerHour), at("2026-12-25T12:00:00"));
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_EQ(info(), "Get 500 cash in 2 : 0 : 0 ."); // checked at once
    seconds(1.0);
    EXPECT_EQ(info(), "Get 500 cash in 1 : 59 : 59 .");
    EXPECT_EQ(chest->hours->text, "1");
    EXPECT_EQ(chest->min->text, "59");
    EXPECT_EQ(chest->sec->text, "59");
}

// The seconds row has 3.5 s left and shows 3. With 25 hours left the whole day is dropped and only
// 1 hour shows. With nothing left the chest is still closed, because the clock has to be past the
// unlock.
TEST_F(ChestByTimeTest, CountdownPartsAreTruncatedAndDaysAreNotShown) {
    struct Case {
        const char* unlock;
        const char* line;
    } cases[] = {
        {"2026-12-25T11:02:03.5", "Get 500 cash in 1 : 2 : 3 ."},
        {"2026-12-26T11:00:00", "Get 500 cash in 1 : 0 : 0 ."}, // 25 hours left
        {"2026-12-25T10:00:00", "Get 500 cash in 0 : 0 : 0 ."}, // the exact instant: still closed
    };
    for (const Case& c : cases) {
        // Set again for each row, so that every wait is measured from 10:00 whatever the row
        // before it ran.
        engine.deviceClock().set(at("2026-12-25T10:00:00"), kTicksPerHour);
        storeUnlock(c.unlock);
        build();
        EXPECT_EQ(info(), c.line) << c.unlock;
        EXPECT_FALSE(chest->isOpen) << c.unlock;
        // The old chest goes before the next row builds its own, so that only one chest works with
        // the stored unlock.
        engine.destroy(*root);
        frames(1);
    }
}

TEST_F(ChestByTimeTest, ItOpensAtTheFirstCheckPastTheUnlockAndStopsChecking) {
    // Half a second ahead: the check at the start finds it closed, and the one a second later is
    // already past it.
    storeUnlock("2026-12-25T10:00:00.5");
    build();
    EXPECT_FALSE(chest->isOpen);
    seconds(1.0);
    EXPECT_TRUE(chest->isOpen);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(unlocked->activeSelf());
    EXPECT_EQ(info(), "Get 500 cash Now.");
    EXPECT_EQ(chest->recievedCash->text, "Recieve 500 cash");
    EXPECT_EQ(chest->cashDisplayerText->text, "500 $");
    // A marker that any further check would overwrite with a number. Three seconds without a
    // change show that checking has ended.
    chest->hours->text = "untouched";
    seconds(3.0);
    EXPECT_EQ(chest->hours->text, "untouched");
}

TEST_F(ChestByTimeTest, TheTimerTicksInRealTimeWhilePaused) {
    build();
    engine.clock().setTimeScale(0.0);
    seconds(2.0);
    EXPECT_EQ(info(), "Get 500 cash in 1 : 59 : 58 .");
}

// From 100 the first call gives 600. It also closes the chest, so the second call finds a wait
// running and pays nothing.
TEST_F(ChestByTimeTest, CollectingWhileOpenPaysOnceAndStartsTheNextWait) {
    engine.prefs().setInt("PlayerTotalCash", 100);
    storeUnlock("2026-12-25T09:00:00");
    build();
    ASSERT_TRUE(chest->isOpen);
    chest->GetReward();
    EXPECT_EQ(engine.prefs().getInt("PlayerTotalCash"), 600);
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_EQ(info(), "Get 500 cash in 2 : 0 : 0 .");
    chest->GetReward(); // while waiting: the wait starts over, nothing is paid
    EXPECT_EQ(engine.prefs().getInt("PlayerTotalCash"), 600);
}

// The half hour already left is given up for the full two hours. The cash key must not even be
// created, which a check for a zero balance would miss.
TEST_F(ChestByTimeTest, CollectingWhileWaitingRestartsTheWholeWait) {
    storeUnlock("2026-12-25T10:30:00");
    build();
    chest->GetReward();
    EXPECT_EQ(info(), "Get 500 cash in 2 : 0 : 0 .");
    EXPECT_FALSE(engine.prefs().hasKey("PlayerTotalCash"));
}

// The stored instant is 10:00 UTC and the clock then stands at 09:30 UTC, so 30 minutes remain. In
// the new zone, four hours behind UTC, the same instant reads 06:00.
TEST_F(ChestByTimeTest, ARestartKeepsTheUnlockAndAZoneChangeDoesNotMoveIt) {
    storeUnlock("2026-12-25T11:00:00");                                      // 10:00 UTC
    engine.deviceClock().set(at("2026-12-25T05:30:00"), -4 * kTicksPerHour); // 09:30 UTC in another zone
    build();
    EXPECT_EQ(info(), "Get 500 cash in 0 : 30 : 0 .");
    EXPECT_EQ(chest->targetDate, at("2026-12-25T06:00:00"));
}

TEST_F(ChestByTimeTest, ADamagedStoredTextIsLoggedOnceAndAFreshWaitStarts) {
    engine.prefs().setString(ChestByTime::unlockKey, "tomorrow at noon");
    build();
    EXPECT_EQ(info(), "Get 500 cash in 2 : 0 : 0 .");
    // The unreadable text must have been replaced, or the next start would meet it again.
    EXPECT_TRUE(parseBinaryDateText(engine.prefs().getString(ChestByTime::unlockKey)));
    // Counted line by line, because a plain search of the log would also pass if the warning came
    // twice.
    int warnings = 0;
    for (const auto& line : engine.log().lines())
        if (line.text.find("not a 64-bit date") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

} // namespace

} // namespace qf::test
