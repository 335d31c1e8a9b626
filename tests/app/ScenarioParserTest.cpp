/*
 * Pins how scenario text becomes tokens and commands, without running any command. tokenizeLine is
 * tested on one line at a time and reports success as an empty optional. parseScenario gets a
 * whole text plus a file name, which its errors and the location of a command carry as name:line.
 * readScenario is tested just on a path that cannot be read.
 */
#include "app/scenario/ScenarioParser.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using Words = std::vector<ScenarioToken>;

// The second member tells whether the word stood in quotes, so an expected token states both its
// text and its quoting.
ScenarioToken bare(std::string text) {
    return {std::move(text), false};
}
// Takes the text as it is after the outer quotes are gone and escapes are resolved: "12 / 20" in a
// line is expected as the one token 12 / 20.
ScenarioToken quoted(std::string text) {
    return {std::move(text), true};
}

TEST(ScenarioParserTest, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {"frames 10", {bare("frames"), bare("10")}},
        {"  \tframes   10\t0.02  \r", {bare("frames"), bare("10"), bare("0.02")}},
        {"expect text HUD/Score \"12 / 20\"",
         {bare("expect"), bare("text"), bare("HUD/Score"), quoted("12 / 20")}},
        {R"(prefs-string Name "Night \"Owl\" \\ x")",
         {bare("prefs-string"), bare("Name"), quoted(R"(Night "Owl" \ x)")}},
        {"prefs-string Name \"\"", {bare("prefs-string"), bare("Name"), quoted("")}},
        {"# a whole-line comment", {}},
        {"   #indented comment", {}},
        {"", {}},
        {"frames 10 # settle", {bare("frames"), bare("10")}},
        {"frames 10 #", {bare("frames"), bare("10")}},
        // A '#' that is part of a word is not a comment: index steps and colours.
        {"click Rows/#2", {bare("click"), bare("Rows/#2")}},
        {"click #0/Door", {bare("click"), bare("#0/Door")}},
        {"set P UiImage.colour #ff8800", {bare("set"), bare("P"), bare("UiImage.colour"), bare("#ff8800")}},
        {"prefs-string K \"# not a comment\"", {bare("prefs-string"), bare("K"), quoted("# not a comment")}},
        // Quotes inside a bare word stay as written (JSON words).
        {R"(set P T.r {"a":1})", {bare("set"), bare("P"), bare("T.r"), bare(R"({"a":1})")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new vector for each case, so no words of an earlier line can end up in the comparison.
        Words words;
        EXPECT_EQ(tokenizeLine(c.line, words), std::nullopt);
        EXPECT_EQ(words, c.words);
    }
}

TEST(ScenarioParserTest, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\nprefs-string K \"open", "t.scn:2: unterminated quote"},
        {"prefs-string K \"a\"b", "t.scn:1: text after a closing quote: b"},
        {"\n\n# c\nprefs-string K \"a\\n\"", "t.scn:4: unknown escape \\n (use \\\" or \\\\)"},
        {"prefs-string K \"ends in backslash\\", "t.scn:1: unterminated quote"},
        {"\"frames\" 1", "t.scn:1: a command name cannot be quoted"},
        {"frames 1\nexpect", "t.scn:2: expect needs what to check (expect text ...)"},
        {"expect \"text\" P \"x\"", "t.scn:1: expect needs what to check (expect text ...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parse = parseScenario(c.text, "t.scn");
        // Must come before the dereference below, which needs a value. A failure here leaves the
        // whole test, so later rows are not run.
        ASSERT_TRUE(parse.error);
        EXPECT_EQ(*parse.error, c.error);
    }
}

TEST(ScenarioParserTest, CommandsKeepTheirLineAndJoinExpectWithItsKind) {
    auto parse = parseScenario("# set-up\nload Main\n\nexpect text HUD/Score \"3\"  # after load\nframes 2\n",
                               "dir/door.scn");
    // The streamed text is evaluated just when the assertion fails, which is when there is an
    // error to dereference.
    ASSERT_FALSE(parse.error) << *parse.error;
    const auto& commands = parse.script.commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].name, "load");
    EXPECT_EQ(commands[0].where(), "dir/door.scn:2");
    EXPECT_EQ(commands[1].name, "expect text");
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].args, (Words{bare("HUD/Score"), quoted("3")}));
    EXPECT_EQ(commands[2].where(), "dir/door.scn:5");
    // The folder comes from the name passed in, with the file part removed.
    EXPECT_EQ(parse.script.folder, std::filesystem::path("dir"));
}

TEST(ScenarioParserTest, UnreadableFileIsAnErrorNamingIt) {
    auto parse = readScenario("/nonexistent/nowhere.scn");
    ASSERT_TRUE(parse.error);
    EXPECT_EQ(*parse.error, "/nonexistent/nowhere.scn: cannot read the scenario file");
}

} // namespace
} // namespace qf
