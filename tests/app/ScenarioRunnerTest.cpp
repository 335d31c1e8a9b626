/*
 * Runs short scripts against a small test scene and checks what they change, report and print.
 * Each script gets its own ScenarioWorld, so no state passes from one to the next. A run yields a
 * status and a message that starts with the script name and line. Failed is for checks that do not
 * hold and for objects or scenes that are not there, Malformed for lines that are wrong in
 * themselves, such as unknown commands, bad values or missing words.
 */
#include "app/ScenarioTestWorld.h"

#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AppServices.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <functional>

namespace qf::test::app {
namespace {

TEST(ScenarioRunnerTest, ActingCommandsChangeTheGame) {
    struct Case {
        const char* script;
        // Gets the world after the run and reads the engine or the component directly, so these
        // tests do not rely on the script's own expect commands.
        std::function<void(ScenarioWorld&)> check;
    };
    // The form of the argument picks the handler: Add 2 twice raises count from 0 to 4, while Add
    // 0.5 raises speed from 1.5 to 2.0. Place takes three numbers as its vec3 and the fourth as
    // its float, giving 1 2 3 times 0.5. Moving Guard to Door/Hinge uses where the hinge is after
    // its parent moved, hence 0 5 0.
    const Case cases[] = {
        {"set Guard Probe.count 5",
         [](ScenarioWorld& w) {
             EXPECT_EQ(w.probe->count, 5);
             EXPECT_EQ(w.probe->fieldWrites, 1) << "the component hears of the write";
         }},
        {"set @Probe[0] Probe.label \"two words\"",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->label, "two words"); }},
        {"set Guard Probe.offset 1 2 3",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->offset, glm::vec3(1, 2, 3)); }},
        {"set Guard Probe.mood Alert", [](ScenarioWorld& w) { EXPECT_EQ(w.probe->mood, Mood::Alert); }},
        {"set Guard Probe.tint #00ff00",
         [](ScenarioWorld& w) {
             // The colour text has no alpha digits, and alpha is expected to come out as 1.
             EXPECT_EQ(w.probe->tint, (Colour{0, 1, 0, 1}));
         }},
        {"set Guard Probe.target Door/Hinge",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->target.get(), w.hinge); }},
        {"set Guard Probe.target none", [](ScenarioWorld& w) { EXPECT_EQ(w.probe->target.get(), nullptr); }},
        {"set Guard Probe.partner @SpecialProbe",
         [](ScenarioWorld& w) { EXPECT_EQ(&w.probe->partner.get()->object(), w.spare); }},
        {"set Guard Probe.items Door/Hinge none",
         [](ScenarioWorld& w) {
             // The words replace the whole list, which had three entries, and none keeps its place
             // as an empty slot. The size is asserted first because the lines below index into the
             // list; a failure leaves just this lambda.
             ASSERT_EQ(w.probe->items.size(), 2u);
             EXPECT_EQ(w.probe->items[0].get(), w.hinge);
             EXPECT_EQ(w.probe->items[1].get(), nullptr);
         }},
        {"set Guard Probe.numbers []", [](ScenarioWorld& w) { EXPECT_TRUE(w.probe->numbers.empty()); }},
        {"call Guard Probe.Add 2\ncall Guard Probe.Add 2",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->count, 4); }},
        {"call Guard Probe.Add 0.5", [](ScenarioWorld& w) { EXPECT_FLOAT_EQ(w.probe->speed, 2.0f); }},
        {"call Guard Probe.Place 1 2 3 0.5",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->offset, glm::vec3(0.5f, 1, 1.5f)); }},
        {"call Guard Probe.Follow @Probe[1]",
         [](ScenarioWorld& w) { EXPECT_EQ(w.probe->target.get(), w.spare); }},
        {"move Guard 1 2 3",
         [](ScenarioWorld& w) { EXPECT_EQ(w.guard->node().position(), glm::vec3(1, 2, 3)); }},
        {"move Door 0 5 0\nmove Guard Door/Hinge",
         [](ScenarioWorld& w) { EXPECT_EQ(w.guard->node().position(), glm::vec3(0, 5, 0)); }},
        {"timescale 0.5", [](ScenarioWorld& w) { EXPECT_DOUBLE_EQ(w.engine.clock().timeScale(), 0.5); }},
        {"frames 3\nframes 2 0.1\nadvance 0.5",
         [](ScenarioWorld& w) {
             // 3 + 2 frames, then 0.5 seconds at 1/60 each make 30 more: 35. With a step of 0.1
             // the advance would take 5 frames, so the step given to one frames command does not
             // carry over to the next command.
             EXPECT_EQ(w.engine.clock().frameCount(), 35u);
             // The sum is 0.05 + 0.2 + 0.5 = 0.75 seconds. It is built up from many floating-point
             // steps, so it is compared with a tolerance.
             EXPECT_NEAR(w.engine.clock().time(), 3 / 60.0 + 0.2 + 0.5, 1e-9);
         }},
        {"axis Horizontal -0.5\nbutton Fire down\nframes 1",
         [](ScenarioWorld& w) {
             EXPECT_FLOAT_EQ(w.engine.input().axis("Horizontal"), -0.5f);
             EXPECT_TRUE(w.engine.input().buttonDown("Fire"));
         }},
        {"prefs-int Task3 1\nprefs-string Name \"Owl\"",
         [](ScenarioWorld& w) {
             EXPECT_EQ(w.engine.prefs().getInt("Task3"), 1);
             EXPECT_EQ(w.engine.prefs().getString("Name"), "Owl");
         }},
        {"prefs-int A 1\nprefs-clear", [](ScenarioWorld& w) { EXPECT_FALSE(w.engine.prefs().hasKey("A")); }},
        {"clock 2026-12-23T07:30:00 -05:30",
         [](ScenarioWorld& w) {
             // The date-time in the script is local time: it reads back as written and is not
             // shifted by the offset after it.
             EXPECT_EQ(isoText(w.engine.deviceClock().localTicks()), "2026-12-23T07:30:00");
             EXPECT_EQ(utcOffsetText(w.engine.deviceClock().utcOffsetTicks()), "-05:30");
         }},
        {"dpi 326\nauthoring true\ninstalled a.b c.d",
         [](ScenarioWorld& w) {
             EXPECT_FLOAT_EQ(w.engine.app().screenDpi(), 326.0f);
             EXPECT_TRUE(w.engine.app().isAuthoringTool());
             // The command takes several names in one line; this checks the second.
             EXPECT_TRUE(w.engine.app().isPackageInstalled("c.d"));
         }},
        {"seed 7", [](ScenarioWorld& w) { EXPECT_EQ(w.engine.random().nextBits(), Random(7).nextBits()); }},
    };
    // The seed row compares the first draw of each generator, so it holds as long as nothing draws
    // from the engine's generator between the command and the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioWorld w;
        auto outcome = w.run(c.script);
        // Not an ASSERT, so the check below still runs and shows how far the script got.
        EXPECT_TRUE(outcome.result.ok()) << outcome.result.message;
        c.check(w);
    }
}

TEST(ScenarioRunnerTest, ExpectationsThatHoldPass) {
    // Numbers match within a small tolerance: 1.50004 passes for 1.5. Rotations are compared as
    // orientations and not angle by angle, so 180 0 0 equals 0 180 180, -90 equals 270 and 360
    // equals 0. References are compared by the object they lead to, whichever path names it, and a
    // component reference is named by the object that holds it.
    const char* scripts[] = {
        "expect field Guard Probe.speed 1.50004",
        "expect field Guard Probe.label probe",
        "expect field Guard Probe.target Door",
        "expect field Guard Probe.target @Probe[0].target", // any way of naming the object
        "expect field Guard Probe.anchor Door/Hinge",
        "expect field Guard Probe.partner Spare",
        "expect field Guard Probe.items Door none Guard",
        "expect field Guard Probe.numbers 1 2 3",
        "expect field Guard Probe.tint 1 1 1",
        "set Guard Probe.turn 180 0 0\nexpect field Guard Probe.turn 0 180 180",
        "set Guard Probe.turn 0 -90 0\nexpect field Guard Probe.turn 0 270 0",
        "expect active Guard true\nexpect active Spare false",
        "move Door 1 2 3\nexpect position Door/Hinge 1 2 3.00005",
        "expect rotation Door 0 360 0",
        "prefs-int K -3\nexpect pref-int K -3\nexpect pref-absent Other",
        "prefs-string K \"\"\nexpect pref-string K \"\"",
        "timescale 0\nexpect timescale 0",
        "expect no-log error \"\"",
        "call Guard Probe.Open https://example.com/a\nexpect opened https://example.com/a",
        "call Guard Probe.Quit\nexpect quit",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        // The world is a temporary that ends with this statement, so afterwards just the outcome
        // may be used.
        auto outcome = ScenarioWorld().run(script);
        EXPECT_TRUE(outcome.result.ok()) << outcome.result.message;
    }
}

TEST(ScenarioRunnerTest, FailuresAndMalformedLinesSayWhereAndWhat) {
    struct Case {
        const char* script;
        StepStatus status;
        // The start of the expected message, not all of it. The row for the missing scene file
        // uses this: it stops at "failed:" and leaves out the reason that follows.
        const char* message;
    };
    const auto F = StepStatus::Failed;
    const auto M = StepStatus::Malformed;
    // The status follows from what is wrong and not from the command: a path to a missing object
    // is Failed in click, set, call and expect alike, while a bad field name, value or path syntax
    // is Malformed. Pref checks compare the type as well, so the string "1" does not satisfy int
    // 1. The value 3000000000 is refused because a signed 32-bit integer ends at 2147483647.
    const Case cases[] = {
        {"frames 1\nexpect field Guard Probe.count 3", F, "t.scn:2: expected \"Guard\" Probe.count 3, got 0"},
        {"expect field Guard Probe.offset 1 0 0", F,
         "t.scn:1: expected \"Guard\" Probe.offset [1, 0, 0], got [0, 0, 0]"},
        {"expect field Guard Probe.target Door/Hinge", F,
         "t.scn:1: expected \"Guard\" Probe.target \"Door/Hinge\", got \"Door\""},
        {"expect field Guard Probe.target Nowhere", F,
         "t.scn:1: no object at \"Nowhere\": the top has no child \"Nowhere\""},
        {"expect field Door Probe.count 0", F, "t.scn:1: \"Door\" has no Probe"},
        {"expect text Door \"x\"", F, "t.scn:1: \"Door\" has no UiText"},
        {"expect active Spare true", F, "t.scn:1: expected \"Spare\" active true, got false"},
        {"expect active Guard false", F, "t.scn:1: expected \"Guard\" active false, got true"},
        {"expect position Door 1 2 3", F, "t.scn:1: expected \"Door\" at 1 2 3, got 0 0 0"},
        {"expect rotation Door 0 90 0", F, "t.scn:1: expected \"Door\" turned 0 90 0, got 0 0 0"},
        {"expect pref-int K 1", F, "t.scn:1: expected pref \"K\" = int 1, got no value"},
        {"prefs-string K 1\nexpect pref-int K 1", F,
         "t.scn:2: expected pref \"K\" = int 1, got string \"1\""},
        {"prefs-int K 2\nexpect pref-string K 2", F,
         "t.scn:2: expected pref \"K\" = string \"2\", got int 2"},
        {"prefs-int K 2\nexpect pref-absent K", F, "t.scn:2: expected pref \"K\" absent, got int 2"},
        {"expect timescale 2", F, "t.scn:1: expected time scale 2, got 1"},
        {"expect scene Main", F, "t.scn:1: expected scene \"Main\", got no scene"},
        {"expect quit", F, "t.scn:1: expected the game to ask to quit, got no request"},
        {"call Guard Probe.Open a\nexpect opened b", F,
         "t.scn:2: expected the game to open \"b\" since the last check, got \"a\""},
        {"click Nowhere", F, "t.scn:1: no object at \"Nowhere\": the top has no child \"Nowhere\""},
        {"set Guard Probe.target Nowhere", F,
         "t.scn:1: no object at \"Nowhere\": the top has no child \"Nowhere\""},
        {"call Guard Probe.Follow Nowhere", F,
         "t.scn:1: no object at \"Nowhere\": the top has no child \"Nowhere\""},
        {"load no-such-scene.json", F, "t.scn:1: load no-such-scene.json failed:"},
        {"set Guard Probe.count abc", M,
         "t.scn:1: cannot set Probe.count: expected a whole number, got \"abc\""},
        {"set Guard Probe.count 10000000000", M,
         "t.scn:1: cannot set Probe.count: integer 10000000000 does not fit 32 bits"},
        {"set Guard Probe.nope 1", M, "t.scn:1: Probe has no field \"nope\""},
        {"set Guard Nope.count 1", M, "t.scn:1: no component type \"Nope\" is registered"},
        {"set Guard count 1", M, "t.scn:1: expected TYPE.NAME, got \"count\""},
        {"call Guard Probe.Missing", M, "t.scn:1: Probe has no handler \"Missing\""},
        {"call Guard Probe.Place 1 2", M,
         "t.scn:1: cannot call Probe.Place: Place(vec3, float): argument 1: vec3 needs 3 numbers, got 2"},
        {"call Guard Probe.Follow Door Door", M,
         "t.scn:1: cannot call Probe.Follow: Follow(object): too many arguments, from \"Door\""},
        {"click @Probe[x]", M, "t.scn:1: the path \"@Probe[x]\" is not of the form @Type[i].field[j]/rest"},
        {"frames -1", M, "t.scn:1: the frame count must be 0 or more, got -1"},
        {"frames 1.5", M, "t.scn:1: the frame count must be a whole number, got \"1.5\""},
        {"button Fire pressed", M, "t.scn:1: a button is down or up, got \"pressed\""},
        {"clock 2026-13-01T00:00:00", M,
         "t.scn:1: expected a local date-time like 2026-12-23T07:30:00, got \"2026-13-01T00:00:00\""},
        {"clock 2026-12-01T00:00:00 +25:00", M,
         "t.scn:1: expected a UTC offset like +01:00 or -05:30, got \"+25:00\""},
        {"prefs-int K 3000000000", M, "t.scn:1: the value 3000000000 does not fit 32 bits"},
        {"expect log loud \"x\"", M, "t.scn:1: the log level is debug, warning or error, got \"loud\""},
        {"move Guard 1 2", M, "t.scn:1: the position needs three numbers X Y Z"},
        // Checked before anything runs: nothing of the file has run when these fail.
        {"set Guard Probe.count 5\nframes", M, "t.scn:2: frames takes frames N [DT], got 0 word(s)"},
        {"set Guard Probe.count 5\nfly Guard", M, "t.scn:2: unknown command fly"},
        {"set Guard Probe.count 5\nads-ready true", M, "t.scn:2: command ads-ready is not available yet"},
        {"set Guard Probe.count 5\nexpect anim Guard Speed fast", M,
         "t.scn:2: the expected number must be a number, got \"fast\""},
        {"expect played", M, "t.scn:1: expect played takes expect played CLIP, got 0 word(s)"},
        {"expect no-played step.wav bell.wav", M,
         "t.scn:1: expect no-played takes expect no-played [CLIP], got 2 word(s)"},
        {"ads-ready true", M, "t.scn:1: command ads-ready is not available yet"},
        {"ads-event Rewarded", M, "t.scn:1: command ads-event is not available yet"},
        {"expect ads-call Show", M, "t.scn:1: command expect ads-call is not available yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new world per row also brings count back to 0, which the last check in this loop
        // relies on.
        ScenarioWorld w;
        auto outcome = w.run(c.script);
        EXPECT_EQ(outcome.result.status, c.status);
        // substr stops at the end of a shorter message, so a message that is too short shows up as
        // a mismatch and does not throw.
        EXPECT_EQ(outcome.result.message.substr(0, std::string(c.message).size()), c.message)
            << outcome.result.message;
        if (c.status == M && outcome.result.message.starts_with("t.scn:2")) {
            EXPECT_EQ(w.probe->count, 0);
        }
    }
}

TEST(ScenarioRunnerTest, LogChecksLookAtWhatIsNewSinceTheLastLogCheck) {
    struct Case {
        const char* script;
        StepStatus status;
        // The default doubles as the expected value for rows that pass: a successful run has to
        // leave the message empty.
        const char* message = "";
    };
    // A log check uses up the lines written so far, whether or not they match. In the second row
    // the first check finds "first", so the repeat sees no lines. In the fifth row, no-log warning
    // passes because boom is an error, yet it still moves past that line and the next check finds
    // nothing. Opened addresses are used up in the same way by expect opened.
    const Case cases[] = {
        {"call Guard Probe.Shout first\nexpect log warning first\nexpect no-log first", StepStatus::Ok},
        {"call Guard Probe.Shout first\nexpect log first\nexpect log first", StepStatus::Failed,
         "t.scn:3: expected a log line containing \"first\" since the last log check, got no lines"},
        {"call Guard Probe.Shout again\nexpect log error again", StepStatus::Failed,
         "t.scn:2: expected an error log line containing \"again\" since the last log check, got 1 other "
         "line(s):\n"
         "  [warning] again"},
        {"call Guard Probe.Fail boom\nexpect no-log boom", StepStatus::Failed,
         "t.scn:2: expected no log line containing \"boom\" since the last log check, got [error] boom"},
        {"call Guard Probe.Fail boom\nexpect no-log warning boom\nexpect log boom", StepStatus::Failed,
         "t.scn:3: expected a log line containing \"boom\" since the last log check, got no lines"},
        {"call Guard Probe.Open a\nexpect opened a\nexpect opened a", StepStatus::Failed,
         "t.scn:3: expected the game to open \"a\" since the last check, got none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto outcome = ScenarioWorld().run(c.script);
        EXPECT_EQ(outcome.result.status, c.status);
        // Compares the whole message, unlike the prefix test above, so the list of other log lines
        // with their levels is pinned too.
        EXPECT_EQ(outcome.result.message, c.message);
    }
}

TEST(ScenarioRunnerTest, LogWrittenBeforeTheScenarioIsNotNew) {
    ScenarioWorld w;
    // Written straight to the engine's log before run is called. The check would fail if it looked
    // at the whole log, so this pins that the lines counted as new start with the run. The world
    // needs a name here because the log entry and the run must share one engine.
    w.engine.log().error("before the scenario");
    EXPECT_TRUE(w.run("expect no-log error \"before\"").result.ok());
}

TEST(ScenarioRunnerTest, DumpPrintsTheObjectAndItsFields) {
    // The speed is set to 0.1, which has no exact binary form, to see how the dump prints it.
    auto outcome = ScenarioWorld().run("set Guard Probe.speed 0.1\ndump @Probe[0]");
    ASSERT_TRUE(outcome.result.ok()) << outcome.result.message;
    const auto& out = outcome.out;
    // With position 0, rfind tries just the start of the text, so this is a prefix check. The dump
    // repeats the path as the script wrote it in its heading, but the object's own "path" is the
    // plain one, Guard.
    EXPECT_EQ(out.rfind("t.scn:2: dump @Probe[0]\n{\n  \"path\": \"Guard\",", 0), 0u) << out;
    // Looks for parts, so further fields in the dump do not break the test. The comma after 0.1
    // matters: it rules out extra digits such as 0.100000001. An empty list entry is printed as
    // null, and a component reference as the path of its object.
    for (const char* part :
         {"\"type\": \"Probe\"", "\"speed\": 0.1,", "\"items\": [\"Door\", null, \"Guard\"]",
          "\"partner\": \"Spare\"", "\"activeInHierarchy\": true"})
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

} // namespace
} // namespace qf::test::app
