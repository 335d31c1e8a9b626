// The comparing, counting and waiting forms of the scenario language: operators and tolerances,
// distances, handler results, class-wide fields, layers and own active flags, marks and counts,
// and wait-until; what they report when they fail and what is refused before anything runs.
#include "app/ScenarioTestWorld.h"
#include "app/SimVerb.h"
#include "app/scenario/ScenarioComparison.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qf::test::app {
namespace {

// Covers the passing side of each form. The scripts lean on the start state of ScenarioWorld:
// Guard's Probe has speed 1.5, label "probe" and a zero offset, two probes have been made, and
// Guard and Spare stand 5 apart. Changing any of these in the world means changing the numbers
// here and in the failure table below.
TEST(ScenarioConditionsTest, ConditionsThatHoldPass) {
    // Some entries sit on an edge on purpose to keep. Speed 1.5 against ~ 1.6 0.1 is right at the
    // tolerance, and in doubles 1.6 - 1.5 comes out a hair above 0.1, so a bare <= on the
    // difference would reject it. A call on a SpecialProbe counts for Probe and SpecialProbe
    // alike, but a call on a plain Probe does not count for SpecialProbe. Waiting for a log line
    // uses that line up, which is why the no-log after it passes.
    const char* scripts[] = {
        // Operators and tolerances on fields.
        "expect field Guard Probe.speed < 2\nexpect field Guard Probe.speed <= 1.5",
        "expect field Guard Probe.speed > 1\nexpect field Guard Probe.speed >= 1.5\nexpect field Guard "
        "Probe.count <= 0",
        "expect field Guard Probe.speed = 1.5\nexpect field Guard Probe.label = probe",
        "expect field Guard Probe.speed ~ 1.6 0.1",
        "expect field Guard Probe.offset ~ 0.01 0 -0.01 0.02",
        "set Guard Probe.turn 0 90 0\nexpect field Guard Probe.turn ~ 0 91 0 1.5",
        "set Guard Probe.label \"<\"\nexpect field Guard Probe.label \"<\"", // a quoted operator is a text
        // Class-wide fields, read and set.
        "expect field Probe::made 2\nexpect field Probe::made > 1",
        "expect field Probe::instance Guard\nexpect field Probe::instance @Probe[0]",
        "set Probe::made 7\nexpect field Probe::made 7",
        "expect field SpecialProbe::made 2", // described by the base
        // Distances between objects.
        "expect distance Guard Spare 5\nexpect distance Guard Spare < 5.1\nexpect distance Spare Guard ~ 5 "
        "0.001",
        "expect distance Door Door/Hinge = 0",
        // What handlers return.
        "expect call Guard Probe.Doubled 3 = 6\nexpect call Guard Probe.Doubled 3 > 5",
        "expect call Guard Probe.Scaled 1 2 3 0.5 ~ 3 0.001",
        "expect call Guard Probe.Target = Door\nexpect call Guard Probe.Target = @Probe[0].target",
        "expect call Spare SpecialProbe.Doubled -2 = -4",
        // Layers and own active flags; setting the flag and the rotation.
        "expect layer Door 22\nexpect layer Guard 0",
        "expect active-self Spare false\nset-active Spare true\nexpect active Spare true",
        "set-active Door false\nexpect active Door/Hinge false\nexpect active-self Door/Hinge true",
        "set-rotation Door 0 90 0\nexpect rotation Door/Hinge 0 90 0",
        // Counting since marks.
        "mark m\ncall Guard Probe.Add 1\ncall Guard Probe.Add 1\nexpect count called Probe.Add since m = 2",
        "call Guard Probe.Add 1\nmark m\ncall Guard Probe.Add 1\nexpect count called Probe.Add since m = "
        "1\nexpect count called Probe.Add = 2",
        "call Spare SpecialProbe.Add 1\nexpect count called Probe.Add = 1\nexpect count called "
        "SpecialProbe.Add = 1",
        "call Guard Probe.Add 1\nexpect count called SpecialProbe.Add = 0",
        "call Guard Probe.Shout a\ncall Guard Probe.Fail a\nexpect count log a = 2\nexpect count log warning "
        "a = 1",
        "call Guard Probe.Shout a\nexpect count log a < 2\nexpect log a", // counting moves no cursor
        "mark m\nmark m\nexpect count played audio/x.wav since m = 0",
        // Waiting: checked before the first frame, then after each.
        "wait-until field Guard Probe.ticks = 0\nexpect field Guard Probe.ticks 0",
        "wait-until field Guard Probe.ticks >= 30 within 1\nexpect field Guard Probe.ticks 30",
        "call Guard Probe.Shout x\nwait-until log x within 0\nexpect no-log x",
        "mark m\nwait-until count called Probe.Add since m = 0",
    };
    // One script sets Probe::made to 7 and the next expects 2 again, so class-wide values must
    // start afresh with each world, not only the objects in it.
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        // The world is a temporary that lasts just for this statement; the outcome is kept by
        // value and read after the world is gone.
        auto outcome = ScenarioWorld().run(script);
        EXPECT_TRUE(outcome.result.ok()) << outcome.result.message;
    }
}

// These scripts are well formed and fit the game, but the condition does not hold, so the status
// is Failed and not Malformed. The message has to give what was expected and what was found, with
// the line of the check itself, as in t.scn:2 when a call or a mark comes first.
TEST(ScenarioConditionsTest, FailuresGiveTheLastValueSeen) {
    struct Case {
        const char* script;
        const char* message;
    };
    // A wait that runs out reports the value from its last try: 0.5 s is 30 frames and ticks grows
    // by one a frame, hence "got 30" and not the 0 it began with. An object that cannot be found
    // while waiting is also a failure after the full time, since it might still appear. A count
    // without a mark reads "since the start".
    const Case cases[] = {
        {"expect field Guard Probe.speed < 1", "t.scn:1: expected \"Guard\" Probe.speed < 1, got 1.5"},
        {"expect field Guard Probe.speed ~ 1.6 0.01",
         "t.scn:1: expected \"Guard\" Probe.speed within 0.01 of 1.6, got 1.5"},
        {"expect field Guard Probe.offset ~ 0 0 1 0.5",
         "t.scn:1: expected \"Guard\" Probe.offset within 0.5 of [0, 0, 1], got [0, 0, 0]"},
        {"expect field Probe::made 3", "t.scn:1: expected Probe::made 3, got 2"},
        {"expect field Probe::instance Spare", "t.scn:1: expected Probe::instance \"Spare\", got \"Guard\""},
        {"expect distance Guard Spare > 5",
         "t.scn:1: expected distance from \"Guard\" to \"Spare\" > 5, got 5"},
        {"expect call Guard Probe.Doubled 2 = 5", "t.scn:1: expected \"Guard\" Probe.Doubled(2) = 5, got 4"},
        {"expect call Guard Probe.Target = Spare",
         "t.scn:1: expected \"Guard\" Probe.Target() = \"Spare\", got \"Door\""},
        {"expect layer Door 3", "t.scn:1: expected \"Door\" on layer 3, got 22"},
        {"expect active-self Spare true", "t.scn:1: expected \"Spare\" own active flag true, got false"},
        {"call Guard Probe.Add 1\nexpect count called Probe.Add = 2",
         "t.scn:2: expected calls of Probe.Add since the start = 2, got 1"},
        {"mark m\nexpect count played audio/x.wav since m >= 1",
         "t.scn:2: expected plays of \"audio/x.wav\" since mark \"m\" >= 1, got 0"},
        {"call Guard Probe.Fail a\nexpect count log warning a > 0",
         "t.scn:2: expected warning log lines containing \"a\" since the start > 0, got 0"},
        {"wait-until field Guard Probe.ticks > 100 within 0.5",
         "t.scn:1: expected \"Guard\" Probe.ticks > 100 within 0.5 s, got 30"},
        {"wait-until active Spare true within 0",
         "t.scn:1: expected \"Spare\" active true within 0 s, got false"},
        {"wait-until active Nowhere true within 0.1",
         "t.scn:1: no object at \"Nowhere\": the top has no child \"Nowhere\" (after waiting 0.1 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto outcome = ScenarioWorld().run(c.script);
        EXPECT_EQ(outcome.result.status, StepStatus::Failed);
        // Compared in full, so any change of wording, quoting or number format in these reports
        // shows up here.
        EXPECT_EQ(outcome.result.message, c.message);
    }
}

// Mistakes that can be seen from the text alone have to stop the whole script while it is being
// read. Each bad line is therefore put after a good one that would leave a visible trace if it
// ran.
TEST(ScenarioConditionsTest, MalformedFormsAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"expect field Guard Probe.speed < fast", "the number after < must be a number, got \"fast\""},
        {"expect field Guard Probe.speed < 1 2", "< takes one number, as in < 2.5"},
        {"expect field Guard Probe.speed ~ 1.5", "~ takes a value and a tolerance, as in ~ 1.5 0.01"},
        {"expect field Guard Probe.speed ~ 1.5 -1", "the tolerance must be 0 or more, got -1"},
        {"expect field Guard Probe.speed =", "= takes the expected value after it"},
        {"expect field Guard Probe.speed", "expect field takes expect field PATH TYPE.FIELD VALUE or"},
        {"expect field Probe::made <", "< takes one number, as in < 2.5"},
        {"expect distance Guard Spare 1 2", "expected one number to compare with, got 2 word(s)"},
        {"expect call Guard Probe.Doubled 2 4", "expect call needs the expected result after the arguments"},
        {"expect count played a since nowhere = 1", "no mark \"nowhere\" is set on an earlier line"},
        {"expect count played a = 1.5", "the count must be a whole number, got \"1.5\""},
        {"expect count played a = -1", "the count must be 0 or more, got -1"},
        {"expect count played a ~ 1", "expect count ends with =, <, <=, > or >= and a count, as in = 2"},
        {"expect count heard a = 1", "expect count counts played, called or log, got \"heard\""},
        {"expect count called Add = 1", "expected TYPE.HANDLER, got \"Add\""},
        {"expect count log loud x = 1", "the log level is debug, warning or error, got \"loud\""},
        {"expect count played a b = 1", "expect count takes expect count played CLIP"},
        {"set Guard Probe.count", "set takes set PATH TYPE.FIELD VALUE or set TYPE::FIELD VALUE"},
        {"wait-until field Guard Probe.speed < x", "the number after < must be a number, got \"x\""},
        {"wait-until fly Guard within 2", "unknown command expect fly"},
        {"wait-until ads-call Show", "command expect ads-call is not available yet"},
        {"wait-until active Guard true within soon", "the time to wait must be a number, got \"soon\""},
        {"wait-until active Guard true within -1", "the time to wait must be 0 or more, got -1"},
        {"wait-until active Guard", "expect active takes expect active PATH true|false, got 1 word(s)"},
        {"wait-until count played a since later = 1\nmark later",
         "no mark \"later\" is set on an earlier line"},
        {"set-rotation Guard 1 2", "set-rotation takes set-rotation PATH X Y Z, got 3 word(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScenarioWorld w;
        auto outcome = w.run(std::string("set Guard Probe.count 5\n") + c.line);
        EXPECT_EQ(outcome.result.status, StepStatus::Malformed);
        std::string expected = std::string("t.scn:2: ") + c.message;
        // Only the start is compared, as the table may hold just the opening of a message; substr
        // copes with a message shorter than the expected text and the compare then fails.
        EXPECT_EQ(outcome.result.message.substr(0, expected.size()), expected) << outcome.result.message;
        // The first line would have set this to 5, so 0 proves that it never ran.
        EXPECT_EQ(w.probe->count, 0);
    }
}

// These lines read well, but whether a type, field or handler exists, what kind of value a field
// holds and whether a handler returns anything is known only once there is a world to ask. They
// are still Malformed, not Failed: the script is wrong, whatever state the game is in.
TEST(ScenarioConditionsTest, FormsThatDoNotFitTheGameAreMalformedWhenTheyRun) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect field Guard Probe.label < 3",
         "t.scn:1: < 3 compares numbers; \"Guard\" Probe.label is a string"},
        {"expect call Guard Probe.Add 1 = 1", "t.scn:1: Probe.Add returns nothing to compare"},
        {"expect call Guard Probe.Doubled x = 1",
         "t.scn:1: cannot call Probe.Doubled: Doubled(int): argument 1: expected a whole number, got \"x\""},
        {"expect field Probe::nope 1", "t.scn:1: Probe has no class-wide field \"nope\""},
        {"expect field Nope::made 1", "t.scn:1: no component type \"Nope\" is registered"},
        {"expect count called Probe.Nope = 0", "t.scn:1: Probe has no handler \"Nope\""},
        {"set-active Guard maybe", "t.scn:1: the active flag must be true or false, got \"maybe\""},
        // A wait stops at once on a malformed condition rather than running out its time.
        {"wait-until field Guard Probe.label < 3\nexpect field Guard Probe.ticks 0",
         "t.scn:1: < 3 compares numbers; \"Guard\" Probe.label is a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioWorld w;
        auto outcome = w.run(c.script);
        EXPECT_EQ(outcome.result.status, StepStatus::Malformed);
        EXPECT_EQ(outcome.result.message, c.message);
        // Ticks counts frames, so 0 means no frame was run, not even by the wait.
        EXPECT_EQ(w.probe->ticks, 0);
    }
}

// Calls readComparison directly, without a world, to pin how the words after a field or call are
// split into operator, value and tolerance.
TEST(ScenarioConditionsTest, ComparisonsReadTheirOperator) {
    struct Case {
        std::vector<ScenarioToken> words;
        CompareOp op;
        // Number of words left as the value once the operator, and for ~ the tolerance, are taken
        // off.
        std::size_t valueWords;
        double tolerance;
    };
    // With "~ 1 2 0.5" the last word becomes the tolerance and two value words remain; with "= 1 2
    // 3" all three are value. Words with no operator in front mean Equal. The true in the last
    // entry marks the token as quoted, which keeps "<" from being read as an operator.
    const Case cases[] = {
        {{{"3"}}, CompareOp::Equal, 1, kScenarioTolerance},
        {{{"="}, {"1"}, {"2"}, {"3"}}, CompareOp::Equal, 3, kScenarioTolerance},
        {{{"~"}, {"1"}, {"2"}, {"0.5"}}, CompareOp::Near, 2, 0.5},
        {{{"<="}, {"4"}}, CompareOp::LessEqual, 1, kScenarioTolerance},
        {{{"<", true}}, CompareOp::Equal, 1, kScenarioTolerance}, // a quoted "<" is a value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front().text);
        Comparison cmp;
        // Must hold before the checks below, which would otherwise read a comparison that was not
        // filled in.
        ASSERT_TRUE(readComparison(c.words, cmp).ok());
        EXPECT_EQ(cmp.op, c.op);
        EXPECT_EQ(cmp.value.size(), c.valueWords);
        EXPECT_DOUBLE_EQ(cmp.tolerance, c.tolerance);
    }
    Comparison less;
    ASSERT_TRUE(readComparison(std::vector<ScenarioToken>{{"<"}, {"2"}}, less).ok());
    // The expected value goes first and the actual one second: 1.999 < 2 holds. Swapping the two
    // would turn the ordering operators around.
    EXPECT_TRUE(less.holds(2, 1.999));
    EXPECT_FALSE(less.holds(2, 2)); // strict: no tolerance on the ordering operators
}

// With --verbose, the echoed log and dumps share the error stream in the order they happened.
TEST(ScenarioConditionsTest, DumpsAndLogLinesShareOneOrderedStream) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("qf-scenario-stream-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A clip that is not there is an error line naming it, once per clip.
    std::ofstream(dir / "scene.json") << R"({"objects": [
        {"name": "Bell", "components": [{"type": "AudioSource", "fields": {"clip": "audio/bell-none.wav", "playOnAwake": false}}]},
        {"name": "Horn", "components": [{"type": "AudioSource", "fields": {"clip": "audio/horn-none.wav", "playOnAwake": false}}]}]})";
    // Each ofstream is a temporary, closed at the end of its statement, so both files are complete
    // on disk before runSim reads them. The two objects use different clips because a missing clip
    // is reported once; with a shared clip the second Play would add no line after the dump.
    std::ofstream(dir / "order.scn") << "load scene.json\ncall Bell AudioSource.Play\ndump Bell\n"
                                        "call Horn AudioSource.Play\n";
    std::ostringstream out, err;
    // The data folder lies inside the temporary one, so a single remove_all clears everything.
    std::vector<std::string> args{"--assets",   QF_SOURCE_DIR "/assets",
                                  "--data-dir", (dir / "data").string(),
                                  "--verbose",  (dir / "order.scn").string()};
    int code = runSim(args, out, err);
    // Done before the checks, since a failing ASSERT returns from the test at once and would leave
    // the folder behind.
    fs::remove_all(dir);
    // A missing clip is logged as an error but does not fail the scenario, so the exit code stays
    // 0.
    ASSERT_EQ(code, 0) << err.str();
    const std::string text = err.str();
    // Finds the first audio line, which should be Bell's; its clip name is looked for from there
    // on.
    auto bell = text.find("] audio: ");
    auto dump = text.find(":3: dump Bell");
    auto horn = text.find("horn-none.wav");
    ASSERT_NE(bell, std::string::npos) << text;
    EXPECT_NE(text.find("bell-none.wav", bell), std::string::npos) << text;
    EXPECT_LT(bell, dump) << text;
    // Needed beside the order checks: npos is the largest size_t, so a dump that is not there
    // would still pass as coming after the bell. The same goes for the horn below.
    EXPECT_NE(dump, std::string::npos) << text;
    EXPECT_LT(dump, horn) << text;
    EXPECT_NE(horn, std::string::npos) << text;
    // With --verbose the dump belongs to the error stream alone; a copy on standard output would
    // have lost its place among the log lines.
    EXPECT_EQ(out.str().find("dump"), std::string::npos) << out.str();
}

} // namespace
} // namespace qf::test::app
