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

} // namespace
} // namespace qf
