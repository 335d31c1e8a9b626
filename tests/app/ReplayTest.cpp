// Replay tapes end to end: the walkthrough scenario's input, played with the neighbour about (who
// catches the player on the way), is recorded with `sim --record` and replayed by `play --replay`
// to the same end, second by second; a tape whose input was tampered with diverges at the second
// and on the object it changed; a headless `play --record` replays too; and tapes that are broken
// or not tapes at all are refused with the file, the line and what is wrong.
#include "app/PlayVerb.h"
#include "app/SimVerb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qf {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = QF_SOURCE_DIR;
const std::string assets = (sourceDir / "assets").string();

struct VerbRun {
    int code = 0;
    std::string out, err;
};

VerbRun play(std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", assets});
    std::ostringstream out, err;
    const int code = runPlay(args, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& line : lines) out << line << "\n";
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("qf-replay-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The walkthrough's input alone, 90 s of it: its checks and the line that takes the neighbour
    // out of the level are left out, so he walks his route, sees the player and catches him, and
    // the rest of the input goes to the game-over popup.
    fs::path recordWalkthrough() {
        std::vector<std::string> lines;
        for (const std::string& line : readLines(sourceDir / "tests" / "scenarios" / "level_walkthrough.scn"))
            if (!line.starts_with("expect") && !line.starts_with("set-active")) lines.push_back(line);
        const fs::path scenario = dir / "walk_by_input.scn";
        writeLines(scenario, lines);
        const fs::path tape = dir / "walk.qfreplay";
        std::ostringstream out, err;
        const std::vector<std::string> args{
            "--assets", assets,        "--data-dir",     (dir / "data").string(),
            "--record", tape.string(), scenario.string()};
        EXPECT_EQ(runSim(args, out, err), 0) << err.str();
        EXPECT_EQ(err.str().find("--record"), std::string::npos) << err.str(); // it used input only
        return tape;
    }

    fs::path dir;
};

TEST_F(ReplayTest, AScenarioRecordedByInputReplaysToTheSameEnd) {
    const fs::path tape = recordWalkthrough();
    // The replay starts from the tape's store, in memory: a store named on the command line is
    // left alone (not even made), since the replay clears its store first.
    const VerbRun replay = play({"--data-dir", (dir / "store").string(), "--replay", tape.string()});
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_NE(replay.out.find("replayed 5381 frames"), std::string::npos) << replay.out;
    EXPECT_NE(replay.out.find("every one of the 89 seconds matched, and the end state"), std::string::npos)
        << replay.out;
    EXPECT_FALSE(fs::exists(dir / "store"));
}

TEST_F(ReplayTest, TamperedInputDivergesAtItsSecondOnTheObjectItMoved) {
    const fs::path tape = recordWalkthrough();
    std::vector<std::string> lines = readLines(tape);
    // The first walk north (0.2 s in) at half the stick: the player falls behind within the second.
    std::size_t walk = 0;
    while (walk < lines.size() && lines[walk] != "[\"axis\",\"Vertical\",1.0]") ++walk;
    ASSERT_LT(walk, lines.size());
    lines[walk] = "[\"axis\",\"Vertical\",0.5]";
    const fs::path tampered = dir / "tampered.qfreplay";
    writeLines(tampered, lines);
    const VerbRun replay = play({"--replay", tampered.string()});
    EXPECT_EQ(replay.code, 1);
    EXPECT_NE(
        replay.err.find("diverged at second 1: the first object that differs is \"Player\" (its node, "),
        std::string::npos)
        << replay.err;
    EXPECT_NE(replay.err.find("its PlayerBodyController"), std::string::npos) << replay.err;
    // A later change, the first turn made the other way (3.57 s in), is found at second 4.
    lines = readLines(tape);
    std::size_t turn = 0;
    while (turn < lines.size() && lines[turn] != "[\"axis\",\"Mouse X\",90.0]") ++turn;
    ASSERT_LT(turn, lines.size());
    lines[turn] = "[\"axis\",\"Mouse X\",-90.0]";
    writeLines(tampered, lines);
    const VerbRun turned = play({"--replay", tampered.string()});
    EXPECT_EQ(turned.code, 1);
    EXPECT_NE(turned.err.find("diverged at second 4: the first object that differs is \"Player\""),
              std::string::npos)
        << turned.err;
}

TEST_F(ReplayTest, AHeadlessPlayRecordingReplays) {
    const fs::path tape = dir / "play.qfreplay";
    const VerbRun recorded = play({"--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay",
                                   "--quit-after", "3", "--record", tape.string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const VerbRun replay = play({"--replay", tape.string()});
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_NE(replay.out.find("replayed 180 frames (3 s): every one of the 3 seconds matched"),
              std::string::npos)
        << replay.out;
}

TEST_F(ReplayTest, BrokenAndForeignTapesAreRefusedWithTheLineAndWhatIsWrong) {
    const std::string header =
        R"({"format":"quietfoot-replay","version":1,"seed":0,"prefs":{},"recordedBy":"test"})";
    const std::string end = R"(["end",1,"0000000000000000",{},[]])";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* expected;
    };
    const Case cases[] = {
        {"an empty file", {}, "line 0: the file is empty"},
        {"a text file", {"hello", end}, "line 1: not a replay tape (the first line is not JSON)"},
        {"someone else's JSON", {R"({"format":"other"})", end}, "line 1: not a replay tape"},
        {"a newer version",
         {R"({"format":"quietfoot-replay","version":2,"seed":0})", end},
         "line 1: tape version 2: this program reads version 1"},
        {"a bad preference",
         {R"({"format":"quietfoot-replay","version":1,"seed":0,"prefs":{"Task0":[1]}})", end},
         "line 1: the preference \"Task0\" should be a 32-bit whole number or a string"},
        {"an unknown event",
         {header, R"(["jump",1])", end},
         "line 2: \"jump\" is not an event this program knows"},
        {"a frame without its length",
         {header, R"(["frame"])", end},
         "line 2: \"frame\" takes 1 value(s), got 0"},
        {"a frame of an hour", {header, R"(["frame",3600])", end}, "line 2: a frame lasts 0 to 1 s"},
        {"a button held at 1",
         {header, R"(["button","Jump",1])", end},
         "line 2: the button's state should be"},
        {"a short hash",
         {header, R"(["state",1,"abc",{},[]])", end},
         "line 2: a hash should be 16 hex digits"},
        {"a line that is not JSON", {header, "[\"frame\",0.1", end}, "line 2: not JSON"},
        {"a tape cut short",
         {header, R"(["frame",0.1])"},
         "the tape stops after line 2 without its \"end\" line"},
        {"more after the end",
         {header, end, R"(["frame",0.1])"},
         "line 3: there is more after the \"end\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tape = dir / "broken.qfreplay";
        writeLines(tape, c.lines);
        const VerbRun replay = play({"--replay", tape.string()});
        EXPECT_EQ(replay.code, 2);
        EXPECT_NE(replay.err.find("play: --replay: " + tape.string()), std::string::npos) << replay.err;
        EXPECT_NE(replay.err.find(c.expected), std::string::npos) << replay.err;
    }
    const VerbRun missing = play({"--replay", (dir / "nothing-here").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the tape"), std::string::npos) << missing.err;
}

TEST_F(ReplayTest, AReplayTakesNoInputOrLengthOfItsOwn) {
    const VerbRun both = play({"--replay", "a.qfreplay", "--record", "b.qfreplay"});
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("--replay plays the tape's own input, scene and length"), std::string::npos)
        << both.err;
}

} // namespace
} // namespace qf
