/*
 * Feeds argument lists to an OptionParser and compares the outcome, the error text, the operands
 * and what the option callbacks stored. Both tests walk a table and build a new parser with new
 * targets for each row, so no row sees another's leftovers. The first table mixes a flag, a
 * single-value option and operands; the second is about an option that takes three values.
 */
#include "app/OptionParser.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(OptionParserTest, OptionsAndOperandsMix) {
    struct Case {
        std::vector<std::string> args;
        OptionParser::Outcome outcome;
        std::string error;
        bool verbose;
        std::string scene;
        std::vector<std::string> operands;
    };
    using O = OptionParser::Outcome;
    // Arguments are judged from left to right, and the first one that settles the outcome wins:
    // --help before --bogus gives Help, --bogus before --help gives Error. A lone - is an operand,
    // and after -- even --verbose is one.
    const Case cases[] = {
        {{"a.scn", "--verbose", "b.scn"}, O::Run, "", true, "", {"a.scn", "b.scn"}},
        {{"--scene", "Main", "a.scn"}, O::Run, "", false, "Main", {"a.scn"}},
        {{"--scene=Main"}, O::Run, "", false, "Main", {}},
        {{"--scene=", "x"}, O::Error, "--scene: empty", false, "", {}},
        {{"--", "--verbose", "-"}, O::Run, "", false, "", {"--verbose", "-"}},
        {{"-"}, O::Run, "", false, "", {"-"}},
        {{"a.scn", "--help", "--bogus"}, O::Help, "", false, "", {"a.scn"}},
        {{"--bogus", "--help"}, O::Error, "unknown option --bogus", false, "", {}},
        {{"--scene"}, O::Error, "--scene needs a value (NAME)", false, "", {}},
        {{"--verbose=1"}, O::Error, "--verbose takes no value", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        bool verbose = false;
        std::string scene;
        OptionParser parser("test [OPTIONS]", "A test.");
        parser.flag("--verbose", "talk", verbose);
        // A returned string refuses the value, and the parser puts the option's name before it:
        // "empty" comes out as "--scene: empty". nullopt accepts.
        parser.value("--scene", "NAME", "a scene", [&](std::string_view v) -> std::optional<std::string> {
            if (v.empty()) return "empty";
            scene = v;
            return std::nullopt;
        });
        std::vector<std::string> operands;
        auto result = parser.parse(c.args, operands);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(verbose, c.verbose);
        EXPECT_EQ(scene, c.scene);
        EXPECT_EQ(operands, c.operands);
    }
}

TEST(OptionParserTest, AnOptionOfSeveralValuesTakesTheArgumentsAfterIt) {
    struct Case {
        std::vector<std::string> args;
        OptionParser::Outcome outcome;
        std::string error;
        std::vector<std::string> taken;
        std::vector<std::string> operands;
    };
    using O = OptionParser::Outcome;
    // The option claims exactly the three arguments after it, so a fourth, "a", is an operand
    // again. The = form is refused even when enough arguments follow.
    const Case cases[] = {
        {{"--click-at", "2", "640", "360", "a"}, O::Run, "", {"2|640|360"}, {"a"}},
        {{"--click-at", "1", "2", "3", "--click-at", "4", "5", "6"}, O::Run, "", {"1|2|3", "4|5|6"}, {}},
        {{"--click-at", "1", "2"}, O::Error, "--click-at needs SECONDS X Y", {}, {}},
        {{"--click-at=1", "2", "3"}, O::Error, "--click-at takes 3 values (SECONDS X Y)", {}, {}},
        {{"--click-at", "1", "2", "bad"}, O::Error, "--click-at: not a number: bad", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> taken;
        OptionParser parser("test [OPTIONS]", "A test.");
        parser.values("--click-at", {"SECONDS", "X", "Y"}, "click",
                      [&](std::span<const std::string> v) -> std::optional<std::string> {
                          // Indexing v[2] needs no size check: with too few arguments the parser
                          // reports its own "needs SECONDS X Y" error.
                          if (v[2] == "bad") return "not a number: " + v[2];
                          taken.push_back(v[0] + "|" + v[1] + "|" + v[2]);
                          return std::nullopt;
                      });
        std::vector<std::string> operands;
        auto result = parser.parse(c.args, operands);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        // Values taken are compared for a Run outcome alone; a refused command line promises
        // nothing about them.
        if (c.outcome == O::Run) {
            EXPECT_EQ(taken, c.taken);
        }
        EXPECT_EQ(operands, c.operands);
    }
}

} // namespace
} // namespace qf
