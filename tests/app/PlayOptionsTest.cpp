// The options of `quietfoot play` that shape a windowed run, as the verb reads them.

#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "app/PlayVerb.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The settings travel with the result because the parser writes into them as it goes, while the
// result tells only how the parse ended.
struct Parsed {
    PlaySettings settings;
    OptionParser::Result result;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    CommonOptions common;
    OptionParser parser = playParser(p.settings, common);
    std::vector<std::string> operands;
    p.result = parser.parse(args, operands);
    return p;
}

// Gives a whole command line at once, with --screenshot-at appearing twice and another option
// between, so the repeated entries have to pile up in the order given instead of replacing each
// other.
TEST(PlayOptionsTest, WindowShotsClicksAndLookAreReadInFull) {
    // One argument list, kept readable as option groups.
    const std::vector<std::vector<std::string>> groups{{"--window", "800x600"},
                                                       {"--fullscreen"},
                                                       {"--look-sensitivity", "2.5"},
                                                       {"--fixed-frame", "0.025"},
                                                       {"--screenshot-at", "1.5", "a.png"},
                                                       {"--click-at", "2", "640", "360"},
                                                       {"--screenshot-at", "3", "b.png"},
                                                       {"--debug-draw", "--draw-colliders", "--stats"},
                                                       {"--scene", "Gameplay", "--quit-after", "4"},
                                                       {"--key-at", "2.5", "Left Shift", "0.5"},
                                                       {"--move-at", "3", "-750", "20"},
                                                       {"--touch-at", "1", "200", "500", "0", "-90", "2"},
                                                       {"--pad-at", "4", "lefty", "-32768", "1.5"},
                                                       {"--ads", "load-fails", "--ad-video", "skip"}};
    // The grouping ends here: the parser gets one flat list and has to find for itself where each
    // option's values stop.
    std::vector<std::string> args;
    for (const auto& g : groups) args.insert(args.end(), g.begin(), g.end());
    Parsed p = parse(args);
    // Stops at a refused command line with the parser's own reason, before a long row of field
    // mismatches could hide it.
    ASSERT_EQ(p.result.outcome, OptionParser::Outcome::Run) << p.result.error;
    const PlaySettings& s = p.settings;
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
    EXPECT_TRUE(s.fullscreen && s.debugDraw && s.drawColliders && s.stats);
    EXPECT_FALSE(s.headless);
    ASSERT_TRUE(s.lookSensitivity);
    EXPECT_FLOAT_EQ(*s.lookSensitivity, 2.5f);
    // An exact comparison: the text "0.025" has to be read as the very double the literal stands
    // for.
    EXPECT_EQ(s.fixedFrame, 0.025);
    // Each list's size is asserted before an element is read, since indexing past the end of a
    // short list would be undefined.
    ASSERT_EQ(s.screenshots.size(), 2u);
    EXPECT_EQ(s.screenshots[0].at, 1.5);
    EXPECT_EQ(s.screenshots[1].file, "b.png");
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].x, 640);
    EXPECT_EQ(s.clicks[0].y, 360);
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(s.keys[0].key, "Left Shift");
    EXPECT_EQ(s.keys[0].hold, 0.5);
    ASSERT_EQ(s.mouseMoves.size(), 1u);
    // The leading minus of -750 must be read as part of a value, not as the start of another
    // option.
    EXPECT_EQ(s.mouseMoves[0].dx, -750);
    EXPECT_EQ(s.mouseMoves[0].dy, 20);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].x, 200);
    EXPECT_EQ(s.touches[0].dy, -90);
    EXPECT_EQ(s.touches[0].hold, 2.0);
    ASSERT_EQ(s.pads.size(), 1u);
    EXPECT_EQ(s.pads[0].control, "lefty");
    // The lowest value --pad-at accepts, so the lower end of the range counts as inside; 40000,
    // above the upper end of 32767, is refused in the table of the next test.
    EXPECT_EQ(s.pads[0].value, -32768);
    EXPECT_EQ(s.pads[0].hold, 1.5);
    EXPECT_EQ(s.scene, "Gameplay");
    EXPECT_EQ(s.limits.seconds, 4.0);
}

// Each row breaks one rule of one option and expects the message to begin with that option's name,
// followed by the reason.
TEST(PlayOptionsTest, ValuesOutOfShapeAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several rows have the right shape but the wrong size: 10x10 is below the 64 pixel minimum, a
    // --look-sensitivity of 0 fails because the range starts above 0, and a --fixed-frame of 0.5
    // is over the limit of 0.1. Others lack a value altogether or hold text where a number
    // belongs.
    const Case cases[] = {
        {{"--window", "800"}, "--window: expected WIDTHxHEIGHT in pixels, each 64 to 16384, got \"800\""},
        {{"--window", "10x10"}, "--window: expected WIDTHxHEIGHT"},
        {{"--window", "800x-6"}, "--window: expected WIDTHxHEIGHT"},
        {{"--look-sensitivity", "0"}, "--look-sensitivity: expected a number above 0 and at most 100"},
        {{"--look-sensitivity", "fast"}, "--look-sensitivity: expected a number"},
        {{"--ads", "maybe"}, "--ads: expected ready, none or load-fails, got \"maybe\""},
        {{"--ad-video", "watched"}, "--ad-video: expected watch, skip or fail, got \"watched\""},
        {{"--fixed-frame", "0"}, "--fixed-frame: expected seconds above 0 and at most 0.1"},
        {{"--fixed-frame", "0.5"}, "--fixed-frame: expected seconds above 0 and at most 0.1"},
        {{"--screenshot-at", "-1", "a.png"}, "--screenshot-at: expected a number of seconds of 0 or more"},
        {{"--screenshot-at", "1", ""}, "--screenshot-at: the file name is empty"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs SECONDS FILE.png"},
        {{"--click-at", "1", "x", "3"}, "--click-at: expected window pixels X Y"},
        {{"--click-at", "1", "-4", "3"}, "--click-at: expected window pixels X Y"},
        {{"--key-at", "1", "", "0"}, "--key-at: the key name is empty"},
        {{"--key-at", "1", "W", "-1"}, "--key-at: hold: expected a number of seconds"},
        {{"--move-at", "1", "left", "0"}, "--move-at: expected pixels DX DY"},
        {{"--move-at", "1", "0", "99999"}, "--move-at: expected pixels DX DY"},
        {{"--touch-at", "1", "-2", "3", "0", "0", "1"}, "--touch-at: expected window pixels X Y"},
        {{"--touch-at", "1", "2", "3", "0", "0", "-1"}, "--touch-at: hold: expected a number of seconds"},
        {{"--pad-at", "1", "", "1", "0"}, "--pad-at: the control name is empty"},
        {{"--pad-at", "1", "leftx", "40000", "0"}, "--pad-at: expected a value of -32768 to 32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Parsed p = parse(c.args);
        EXPECT_EQ(p.result.outcome, OptionParser::Outcome::Error);
        // rfind from position 0 can match only at the very start, so a row may give just the
        // beginning of its message: "--window: expected WIDTHxHEIGHT" is enough for the long text
        // of the first row. Any other text yields npos, which is not 0.
        EXPECT_EQ(p.result.error.rfind(c.error, 0), 0u) << p.result.error;
    }
}

} // namespace
} // namespace qf
