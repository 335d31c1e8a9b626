// Captions of the neighbour's voice: the table (lookup, errors that name the file and the place),
// the caption bar they show on (length, replacement) and the player's subtitles setting.
#include "hud/Captions.h"
#include "hud/CaptionLine.h"
#include "hud/CaptionTable.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiText.h"
#include "support/EngineDriver.h"
#include "ui/PlayerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qf {
namespace {

namespace fs = std::filesystem;

// Parses caption tables from text and from disk, then plays clips against a caption bar. The
// CaptionTable tests look at lookups and error texts alone. CaptionsTest points an engine at a
// temporary assets folder, builds a bar, and calls voice() with a clip path and a length while it
// steps time. Its constructor writes a good table; a test that needs a broken or missing one
// changes the file before it installs the scene.
CaptionTableRead parse(std::string_view text) {
    return parseCaptionTable(Json::parse(text), "audio/captions.json");
}

TEST(CaptionTable, LooksUpAClipByItsPathAndHasNothingForOthers) {
    auto read = parse(R"({"audio/neighbour_alert.wav": "Hey! Who's there?", "audio/x.wav": ""})");
    // The empty caption of audio/x.wav is no error: a text may be empty, though not of another
    // type or too long.
    ASSERT_TRUE(read.errors.empty());
    // find() gives a null pointer for an unknown clip, so this has to stop the test before the
    // next line dereferences it.
    ASSERT_NE(read.table.find("audio/neighbour_alert.wav"), nullptr);
    EXPECT_EQ(*read.table.find("audio/neighbour_alert.wav"), "Hey! Who's there?");
    EXPECT_EQ(read.table.find("audio/neighbour_step_1.wav"), nullptr);
    EXPECT_EQ(read.table.find("neighbour_alert.wav"), nullptr) << "the path as the scenes name the clip";
}

TEST(CaptionTable, EachProblemNamesTheFileAndThePlaceAndNoCaptionIsKept) {
    struct Case {
        const char* json;
        const char* error;
    };
    // One character over the limit, built from maxLength, so it is checked apart from the literal
    // cases below.
    const std::string tooLong(CaptionTable::maxLength + 1, 'a');
    // The place in an error is a JSON Pointer, in which a slash inside a key is written ~1: the
    // key audio/b.wav becomes /audio~1b.wav. The first case has no place because the whole
    // document is of the wrong type.
    const Case cases[] = {
        {R"(["audio/a.wav"])",
         "audio/captions.json: captions: expected an object of clip paths to caption texts"},
        {R"({"audio/a.wav": "Hi", "audio/b.wav": 3})",
         "audio/captions.json /audio~1b.wav: captions: a caption is a text"},
        {R"({"audio/a.wav": {"text": "Hi"}})",
         "audio/captions.json /audio~1a.wav: captions: a caption is a text"},
    };
    for (const Case& c : cases) {
        auto read = parse(c.json);
        ASSERT_EQ(read.errors.size(), 1u) << c.json;
        // rfind() from position 0 can match only at the start, so this is a "begins with" test and
        // the message may say more after it.
        EXPECT_EQ(read.errors[0].text().rfind(c.error, 0), 0u) << read.errors[0].text();
        // In the second case audio/a.wav has a good caption, and even that one must be dropped
        // because its neighbour is bad.
        EXPECT_TRUE(read.table.lines.empty()) << "a broken table gives no captions: " << c.json;
    }
    // The full message is compared here, so changing maxLength means changing the 121 and the 120
    // in it as well.
    auto read = parse(R"({"audio/a.wav": ")" + tooLong + R"("})");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].text(),
              "audio/captions.json /audio~1a.wav: captions: 121 characters; a caption holds at most 120");
}

TEST(CaptionTable, TheShippedTableCaptionsEveryLineTheNeighbourSays) {
    // Reads the real asset from the source tree, so renaming a clip or removing its caption there
    // fails this test. The path is the one that Captions itself names.
    auto read = readCaptionTable(fs::path(QF_SOURCE_DIR) / "assets", Captions::tablePath);
    // The message is evaluated only when the assertion fails, and then errors[0] exists.
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].text();
    // This list is kept by hand: a new voice line is covered only once its name is added here.
    for (const char* clip : {"alert", "taunt_1", "taunt_2", "taunt_3", "caught", "lost"}) {
        const std::string path = std::string("audio/neighbour_") + clip + ".wav";
        ASSERT_TRUE(fs::exists(fs::path(QF_SOURCE_DIR) / "assets" / path)) << path;
        const std::string* caption = read.table.find(path);
        ASSERT_NE(caption, nullptr) << path;
        EXPECT_FALSE(caption->empty()) << path;
    }
}

/// An assets folder of the test's own holding a caption table, and a scene with the caption bar.
class CaptionsTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the engine is created before the
    // folder and its table exist. The table must therefore be read later than the engine's
    // construction.
    CaptionsTest() {
        fs::create_directories(assets / "audio");
        writeTable(
            R"({"audio/alert.wav": "Hey! Who's there?", "audio/taunt.wav": "I know you're in here."})");
    }
    ~CaptionsTest() override { fs::remove_all(assets); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. Opening it truncates the file, so a second call replaces the table.
    void writeTable(const std::string& text) { std::ofstream(assets / "audio" / "captions.json") << text; }

    // Wires the panel and the label before install(), then runs one frame, after which the panel
    // is expected to be hidden. The caption component sits on the parent, so hiding the panel
    // leaves it active.
    void startScene() {
        SceneObject& bar = driver.make("Captions");
        SceneObject& panel = driver.make("Panel", &bar);
        line = &bar.addComponent<CaptionLine>();
        line->panel = &panel;
        line->label = &driver.make("Text", &panel).addComponent<UiText>();
        driver.install();
        driver.frames(1);
    }

    Captions& captions() { return driver.engine.service<Captions>(); }
    bool showing() { return line->panel->activeSelf(); }
    std::string words() { return line->label->text; }

    // Named after the running test, so differently named tests running side by side do not share a
    // folder. It must stay declared before driver, which is initialised with this path.
    fs::path assets =
        fs::temp_directory_path() /
        ("qf-captions-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    test::EngineDriver driver{{.assetsDir = assets, .echoLog = false}};
    CaptionLine* line = nullptr;
};

TEST_F(CaptionsTest, ACaptionShowsForTheClipsLengthThenGoes) {
    startScene();
    EXPECT_FALSE(showing());
    captions().voice("audio/taunt.wav", 2.5f);
    // No frame has run since voice(), so the panel has to open within the call.
    EXPECT_TRUE(showing());
    EXPECT_EQ(words(), "I know you're in here.");
    // The two waits bracket the 2.5 s clip: still shown at 2.4 s, gone by 2.6 s.
    driver.seconds(2.4);
    EXPECT_TRUE(showing());
    driver.seconds(0.2);
    EXPECT_FALSE(showing());
}

TEST_F(CaptionsTest, AShortClipsCaptionStaysLongEnoughToRead) {
    startScene();
    captions().voice("audio/alert.wav", 0.4f);
    // The clip ends at 0.4 s, yet the caption is still up at 1.4 s and gone by 1.6 s; the shortest
    // showing time lies between those two.
    driver.seconds(1.4);
    EXPECT_TRUE(showing());
    driver.seconds(0.2);
    EXPECT_FALSE(showing());
}

TEST_F(CaptionsTest, ANewerLineReplacesTheOlderAndAClipWithoutOneShowsNothing) {
    startScene();
    captions().voice("audio/alert.wav", 3.0f);
    driver.seconds(1.0);
    // This clip has no entry in the table, so the caption already showing must stay.
    captions().voice("audio/footstep.wav", 3.0f);
    EXPECT_EQ(words(), "Hey! Who's there?") << "a clip without a caption changes nothing";
    captions().voice("audio/taunt.wav", 1.5f);
    EXPECT_EQ(words(), "I know you're in here.");
    // The alert began at 0 s and would last until 3.0 s. The taunt began at 1.0 s for 1.5 s, so at
    // 2.6 s the panel must be shut although the older line had 0.4 s to go.
    driver.seconds(1.6);
    EXPECT_FALSE(showing()) << "the newer line's length counts, not the older's";
}

TEST_F(CaptionsTest, TheSubtitlesSettingOffShowsNone) {
    startScene();
    PlayerSettings settings = PlayerSettings::load(driver.engine.prefs());
    settings.subtitles = false;
    // The captions see the setting through the stored preferences, so a change to the local copy
    // counts only after save().
    settings.save(driver.engine.prefs());
    captions().voice("audio/alert.wav", 2.0f);
    EXPECT_FALSE(showing());
    settings.subtitles = true;
    settings.save(driver.engine.prefs());
    captions().voice("audio/alert.wav", 2.0f);
    EXPECT_TRUE(showing()) << "read at each clip";
}

TEST_F(CaptionsTest, ABrokenTableIsReportedOnceAndTheGameGoesOnWithout) {
    writeTable("{\"audio/alert.wav\": \"Hey!\",\n  \"audio/taunt.wav\": }");
    startScene();
    captions().voice("audio/alert.wav", 2.0f);
    // A second clip is voiced so that an error logged per clip would show up as a count of two.
    captions().voice("audio/taunt.wav", 2.0f);
    EXPECT_FALSE(showing());
    int errors = 0;
    for (const LogLine& l : driver.engine.log().lines()) {
        if (l.level != LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(l.text.find("audio/captions.json"), std::string::npos) << l.text;
        EXPECT_NE(l.text.find("line 2"), std::string::npos) << l.text;
        EXPECT_NE(l.text.find("without captions"), std::string::npos) << l.text;
    }
    EXPECT_EQ(errors, 1);
    driver.frames(2);
}

TEST_F(CaptionsTest, AMissingTableIsReportedAndASceneWithoutACaptionBarShowsNothing) {
    fs::remove(assets / "audio" / "captions.json");
    // Installs without startScene(), so there is neither a table nor a caption bar when the clip
    // is voiced.
    driver.install();
    captions().voice("audio/alert.wav", 2.0f);
    EXPECT_TRUE(driver.engine.log().contains(LogLevel::Error, "audio/captions.json"));
}

} // namespace
} // namespace qf
