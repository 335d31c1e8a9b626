// Scenario lines that hung the runner, threw out of it or were taken for what they are not: each
// is malformed (exit 2) with the file and line, and is found before anything of the file runs.

#include "app/ScenarioTestWorld.h"
#include "app/scenario/ScenarioParser.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace qf::test::app {
namespace {

std::string deepList(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ScenarioBadInputTest, EachIsMalformedBeforeAnythingRuns) {
    struct Case {
        std::string script; ///< line 1 sets Probe.count, which must still be 0 afterwards
        std::string message;
    };
    const Case cases[] = {
        // The physics backlog of one such frame looped for ever.
        {"frames 1 1e308", "t.scn:2: the frame length must be at most 1, got 1e308"},
        {"timescale 1e15\nframes 1", "t.scn:2: the time scale must be at most 100, got 1e15"},
        // Rounded to frames, 1e300 s overflowed to no frame at all, and passed.
        {"advance 1e300", "t.scn:2: the time must be at most 3600, got 1e300"},
        {"frames 1000001", "t.scn:2: the frame count must be at most 1000000, got 1000001"},
        // Turned into a float, these were infinities in the physics and the input.
        {"move Guard 1e300 0 0", "t.scn:2: the position must be a number a float holds, got 1e300"},
        {"axis Horizontal -1e39", "t.scn:2: the axis value must be a number a float holds, got -1e39"},
        {"wait-until active Guard false within 1e300", "t.scn:2: the time to wait must be at most 3600"},
        // Invalid UTF-8 threw from the JSON library as soon as the text was quoted.
        {"expect text Door \"\xFF\"", "t.scn:2: column 19: the text is not UTF-8"},
        {"prefs-string Name \"\xC3(\"", "t.scn:2: column 20: the text is not UTF-8"},
        {"dump Gu\xE0\x80\xAFrd", "t.scn:2: column 8: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioWorld w;
        auto outcome = w.run("set Guard Probe.count 5\n" + c.script);
        EXPECT_EQ(outcome.result.status, StepStatus::Malformed);
        EXPECT_EQ(outcome.result.message.substr(0, c.message.size()), c.message) << outcome.result.message;
        EXPECT_EQ(w.probe->count, 0) << "nothing ran";
    }
}

TEST(ScenarioBadInputTest, AJsonWordNestedPastTheLimitIsMalformed) {
    ScenarioWorld w;
    auto outcome = w.run("set Guard Probe.numbers " + deepList(300));
    EXPECT_EQ(outcome.result.status, StepStatus::Malformed);
    EXPECT_NE(outcome.result.message.find("lists and objects nest deeper than 128 levels"), std::string::npos)
        << outcome.result.message;
}

TEST(ScenarioBadInputTest, AByteOrderMarkIsNoPartOfTheFirstCommand) {
    ScenarioWorld w;
    auto outcome = w.run("\xEF\xBB\xBFset Guard Probe.count 5");
    EXPECT_TRUE(outcome.result.ok()) << outcome.result.message;
    EXPECT_EQ(w.probe->count, 5);
}

TEST(ScenarioBadInputTest, TextThatDidNotComeFromTheFileIsShownNotThrown) {
    ScenarioWorld w;
    // As a store file written by another program may hold it.
    w.engine.prefs().setString("Name", "caf\xE9");
    auto outcome = w.run("expect pref-string Name \"cafe\"");
    EXPECT_EQ(outcome.result.status, StepStatus::Failed);
    EXPECT_EQ(outcome.result.message,
              "t.scn:1: expected pref \"Name\" = string \"cafe\", got string \"caf\xEF\xBF\xBD\"");
}

TEST(ScenarioBadInputTest, ADumpIsJsonWithoutRawControlBytes) {
    ScenarioWorld w;
    w.guard->node().setPosition({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    auto outcome = w.run("set Guard Probe.label \"\x1B[2J\x7F\"\ndump Guard");
    ASSERT_TRUE(outcome.result.ok()) << outcome.result.message;
    EXPECT_NE(outcome.out.find("\"position\": [null, 0, 0]"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\"label\": \"\\u001b[2J\\x7f\""), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(outcome.out.find('\x7F'), std::string::npos);
}

TEST(ScenarioBadInputTest, AFolderIsNoScenarioFile) {
    auto parse = readScenario(std::filesystem::temp_directory_path());
    ASSERT_TRUE(parse.error);
    EXPECT_EQ(*parse.error, std::filesystem::temp_directory_path().string() +
                                ": cannot read the scenario file: is a folder, not a file");
}

} // namespace
} // namespace qf::test::app
