// Reading clip lengths from WAV headers, the errors of missing and broken files, and the cache.
#include "AudioTestFiles.h"

#include "platform/audio/AudioSystem.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The comparison adds 1 for an error line and 0 for another, so warnings are not counted.
int errorLines(const Log& log) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
}

// The length follows from the data size, sample rate, channels and sample width. For the stereo
// 8-bit case, 22050 data bytes at 44100 bytes per second give 0.5 s.
TEST(AudioClipTest, TheLengthComesFromTheHeader) {
    struct Case {
        const char* what;
        test::WavShape shape;
        double length;
    };
    // In a RIFF file a chunk of odd size is followed by a pad byte that its size leaves out. A
    // reader that forgets it looks for the next chunk one byte too early.
    const Case cases[] = {
        {"mono 16-bit", {.seconds = 1.0}, 1.0},
        {"stereo 8-bit", {.seconds = 0.5, .sampleRate = 22050, .channels = 2, .bits = 8}, 0.5},
        {"float stereo",
         {.seconds = 0.25, .sampleRate = 48000, .channels = 2, .bits = 32, .format = 3},
         0.25},
        {"extensible", {.seconds = 0.75, .sampleRate = 44100, .channels = 2, .format = 0xFFFE}, 0.75},
        {"an odd chunk first", {.seconds = 1.5, .oddChunkFirst = true}, 1.5},
    };
    test::AudioTestFolder assets;
    Log log;
    log.setEcho(false);
    AudioSystem audio(assets.path(), log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written after the audio system was made, since a clip is read when it is
        // first asked for. Clips are kept by path, so each case needs its own file name.
        assets.write(std::string(c.what) + ".wav", test::wavBytes(c.shape));
        const AudioClip& clip = audio.clip({std::string(c.what) + ".wav"});
        EXPECT_TRUE(clip.ok()) << clip.error;
        EXPECT_NEAR(clip.length, c.length, 1e-4);
        EXPECT_EQ(clip.channels, c.shape.channels);
        EXPECT_EQ(clip.sampleRate, c.shape.sampleRate);
    }
    EXPECT_EQ(errorLines(log), 0);
}

// A failed clip is still returned as an object, with a length of 0 and an error, so the caller
// gets no exception.
TEST(AudioClipTest, AMissingOrBrokenFileIsAnErrorNamingItAndLastsNothing) {
    struct Case {
        const char* path;
        std::string bytes; ///< written at `path` unless empty
        const char* reason;
    };
    std::string noFormat = test::wavBytes({});
    // "RIFF", the size and "WAVE" take 12 bytes, so offset 12 is the first chunk's name. Renaming
    // it with four letters keeps the sizes right but hides the format, and the data chunk then
    // comes first.
    noFormat.replace(12, 4, "junk");
    const Case cases[] = {
        {"audio/missing.wav", "", "cannot read"},
        {"audio/short.wav", "RIFF", "too short"},
        {"audio/text.wav", "this is not a sound file at all", "not a WAV file"},
        {"audio/cut.wav", test::wavBytes({.truncate = 100}), "runs past the end"},
        {"audio/adpcm.wav", test::wavBytes({.format = 2}), "unsupported sample format 2"},
        {"audio/silent.wav", test::wavBytes({.channels = 0}), "no channels"},
        {"audio/nofmt.wav", noFormat, "before the format chunk"},
        {"../outside.wav", "", "stay inside the assets folder"},
        {"/etc/passwd", "", "stay inside the assets folder"},
        // A link in the assets folder to a file outside it was opened.
        {"audio/linked.wav", "", "leads out of the assets folder"},
    };
    test::AudioTestFolder assets;
    Log log;
    log.setEcho(false);
    // The assets root is a subfolder here, which leaves room beside it for a file that lies
    // outside.
    AudioSystem audio(assets.path() / "assets", log);
    // This is a valid sound, so "../outside.wav" and the link to it must be refused for their
    // location and not their content.
    assets.write("outside.wav", test::wavBytes({}));
    std::filesystem::create_directories(assets.path() / "assets/audio");
    std::filesystem::create_symlink(assets.path() / "outside.wav", assets.path() / "assets/audio/linked.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Entries without bytes are a file that must be missing, paths refused as they stand, or
        // the link made above.
        if (!c.bytes.empty()) assets.write(std::string("assets/") + c.path, c.bytes);
        const std::size_t before = log.size();
        const AudioClip& clip = audio.clip({c.path});
        EXPECT_FALSE(clip.ok());
        EXPECT_EQ(clip.length, 0.0);
        // One failure adds exactly one line, and the checks below read that line as the last of
        // the log.
        ASSERT_EQ(log.size(), before + 1);
        const LogLine& line = log.lines().back();
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_TRUE(line.text.starts_with("audio: clip \"" + std::string(c.path) + "\": ")) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
    }
}

TEST(AudioClipTest, ClipsAreReadOnceAndKeptByPath) {
    test::AudioTestFolder assets;
    Log log;
    log.setEcho(false);
    AudioSystem audio(assets.path(), log);
    assets.write("a.wav", test::wavBytes({.seconds = 2.0}));
    const AudioClip* first = &audio.clip({"a.wav"});
    // With the file gone, the second request can be met only from what was kept. The equal
    // addresses below show that it is the same clip and not a new one.
    std::filesystem::remove(assets.path() / "a.wav");
    const AudioClip* again = &audio.clip({"a.wav"});
    EXPECT_EQ(first, again);
    EXPECT_NEAR(again->length, 2.0, 1e-9);
    // A failure is kept by path as well, so the second request neither tries the file again nor
    // logs a second error.
    audio.clip({"gone.wav"});
    audio.clip({"gone.wav"});
    EXPECT_EQ(errorLines(log), 1) << "a broken clip is reported once";
}

} // namespace
} // namespace qf
