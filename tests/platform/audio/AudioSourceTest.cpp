// Audio sources: how long a play lasts in game time, one-shots and stopping, play-on-enable for
// scene sources and not for sources added in code, the record of plays with their volumes, and
// the player's gains.
#include "AudioTestFiles.h"
#include "app/EngineAssembly.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qf {
namespace {

/// An assets folder with a 1 s and a 2 s clip, an engine on it, and an empty scene.
class AudioWorld {
public:
    // The files go to disk before the engine is built on the folder, so whatever it reads from
    // there is already in place.
    AudioWorld() {
        assets.write("audio/one.wav", test::wavBytes({.seconds = 1.0}));
        assets.write("audio/two.wav", test::wavBytes({.seconds = 2.0}));
        assets.write("project.json",
                     R"({"buildScenes": [], "tags": ["Untagged"], "layers": {"0": "Default"}})");
        engine = std::make_unique<GameEngine>(EngineConfig{.assetsDir = assets.path(), .echoLog = false});
        engine->installScene(engine->makeContainer("scene"));
        speaker = &engine->createObject("Speaker");
        source = &speaker->addComponent<AudioSource>();
        source->clip = {"audio/one.wav"};
    }
    // Runs whole frames of 1/60 s, rounded to the nearest count. 0.98 s is 58.8 and gives 59
    // frames, one short of the 60 that a 1 s clip lasts at normal speed.
    void advance(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) engine->runFrame(1.0 / 60.0);
    }
    // The whole record from the first play on. The span is a view whose size is fixed when it is
    // taken, so call this again after further plays.
    std::span<const AudioPlay> plays() const { return engine->service<AudioSystem>().playsSince(0); }

    // Declared before the engine so that it is destroyed after it: the folder outlives the engine
    // that uses it.
    test::AudioTestFolder assets;
    std::unique_ptr<Engine> engine;
    // The speaker and its source belong to the engine's scene. These are plain pointers and are
    // good only while those objects exist.
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

// Every row gets its own world, so no sound or time scale carries over from the row before.
TEST(AudioSourceTest, APlayLastsTheClipsLengthInGameTime) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        double timeScale;
        double seconds; ///< after the play
        bool playing;
    };
    // A play lasts the clip's length divided by the pitch: the 1 s clip at pitch 2 still sounds
    // after 29 frames (0.48 s) and is over after 30 (0.5 s). In the half speed row 1.5 s of frames
    // are only 0.75 s of game time, so the clip has not ended.
    const Case cases[] = {
        {"just before the end", 1.0f, false, 1.0, 0.98, true},
        {"at the end", 1.0f, false, 1.0, 1.0, false},
        {"pitch 2, before half", 2.0f, false, 1.0, 0.48, true},
        {"pitch 2, at half", 2.0f, false, 1.0, 0.5, false},
        {"pitch 0.5, before twice", 0.5f, false, 1.0, 1.98, true},
        {"pitch 0.5, at twice", 0.5f, false, 1.0, 2.0, false},
        {"looping", 1.0f, true, 1.0, 5.0, true},
        {"paused", 1.0f, false, 0.0, 5.0, true},
        {"half speed game", 1.0f, false, 0.5, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        w.source->pitch = c.pitch;
        w.source->loop = c.loop;
        // Only the engine's clock is scaled. With a scale of 0 the 5 s of frames add no game time,
        // so a play that has begun cannot run out.
        w.engine->clock().setTimeScale(c.timeScale);
        w.source->Play();
        EXPECT_TRUE(w.source->isPlaying());
        w.advance(c.seconds);
        EXPECT_EQ(w.source->isPlaying(), c.playing);
    }
}

// The source counts as playing while either its clip or a one-shot sounds. The clip runs from 0 to
// 1.0 s and the one-shot from 0.5 to 2.5 s, so at 1.25 s only the one-shot is left.
TEST(AudioSourceTest, OneShotsSoundOverTheClipAndStopCutsEverything) {
    AudioWorld w;
    w.source->Play();
    w.advance(0.5);
    w.source->PlayOneShot({"audio/two.wav"});
    w.advance(0.75);
    EXPECT_TRUE(w.source->isPlaying()) << "the clip has ended, the one-shot has not";
    w.source->Stop();
    EXPECT_FALSE(w.source->isPlaying());
    // Neither one-shot replaces the other. After 1.5 s the 1 s clip is over and the 2 s clip is
    // not; the last 0.5 s ends that one too.
    w.source->PlayOneShot({"audio/one.wav"});
    w.source->PlayOneShot({"audio/two.wav"});
    w.advance(1.5);
    EXPECT_TRUE(w.source->isPlaying()) << "the longer one-shot sounds on";
    w.advance(0.5);
    EXPECT_FALSE(w.source->isPlaying());
}

// The second play starts at 0.8 s and so ends at 1.8 s. At 1.7 s the source still plays, though
// the first play would have ended at 1.0 s.
TEST(AudioSourceTest, PlayingAgainStartsTheClipOver) {
    AudioWorld w;
    w.source->Play();
    w.advance(0.8);
    w.source->Play();
    w.advance(0.9);
    EXPECT_TRUE(w.source->isPlaying());
    w.advance(0.1);
    EXPECT_FALSE(w.source->isPlaying());
}

TEST(AudioSourceTest, EveryPlayIsRecordedWithClipSourceAndTime) {
    AudioWorld w;
    // Moves the clock off zero, so that the recorded time has to come from the clock and cannot
    // pass as a default.
    w.advance(0.5);
    w.source->Play();
    w.source->PlayOneShot({"audio/two.wav"});
    // Clearing the clip must not alter the play already recorded, which is checked below to name
    // one.wav still.
    w.source->clip = {};
    w.source->Play(); // no clip: nothing to play
    // An empty clip reference adds no record in either call, so the count stays at two.
    w.source->PlayOneShot({});
    auto plays = w.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "audio/one.wav");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_EQ(plays[1].clip, "audio/two.wav");
    EXPECT_TRUE(plays[1].oneShot);
    for (const AudioPlay& p : plays) {
        EXPECT_EQ(p.source.get(), w.speaker);
        EXPECT_EQ(p.sourcePath, "Speaker");
        EXPECT_NEAR(p.time, 0.5, 1e-9);
    }
    // The argument is the number of plays to skip: 1 leaves out the first and returns the second.
    // The total count is not affected by such a query.
    EXPECT_EQ(w.engine->service<AudioSystem>().playsSince(1).size(), 1u);
    EXPECT_EQ(w.engine->service<AudioSystem>().playCount(), 2u);
}

// The recorded volume of a one-shot is the source's volume times its scale, held between 0 and 1:
// 0.5 * 0.5 gives 0.25, 0.8 * 2 = 1.6 is cut to 1, and 0.8 * -0.5 = -0.4 is raised to 0.
TEST(AudioSourceTest, PlaysAreRecordedWithTheirVolumeAndCategory) {
    struct Case {
        const char* what;
        float sourceVolume;
        bool oneShot;
        float scale;
        AudioCategory category;
        float volume;
    };
    const Case cases[] = {
        {"a play at the source's volume", 0.5f, false, 1.0f, AudioCategory::Effects, 0.5f},
        {"a one-shot at its own scale of it", 0.5f, true, 0.5f, AudioCategory::Voice, 0.25f},
        {"a scale above 1 stops at full volume", 0.8f, true, 2.0f, AudioCategory::Effects, 1.0f},
        {"a negative scale is silence", 0.8f, true, -0.5f, AudioCategory::Effects, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        w.source->volume = c.sourceVolume;
        // Volume and category are set before the play, because the record describes the source as
        // it was when the play was asked for.
        w.source->category = c.category;
        if (c.oneShot) {
            w.source->PlayOneShot({"audio/two.wav"}, c.scale);
        } else {
            w.source->Play();
        }
        ASSERT_EQ(w.plays().size(), 1u);
        EXPECT_FLOAT_EQ(w.plays()[0].volume, c.volume);
        EXPECT_EQ(w.plays()[0].category, c.category);
    }
}

// The stored gains are clamped one by one, and of() multiplies the category's gain by the master.
// Effects at 1.5 is stored as 1 and comes out as 0.5 under a master of 0.5.
TEST(AudioSourceTest, TheGainsStartAtOneAndAreHeldBetweenZeroAndOne) {
    AudioWorld w;
    AudioSystem& audio = w.engine->service<AudioSystem>();
    EXPECT_FLOAT_EQ(audio.gains().of(AudioCategory::Effects), 1.0f);
    EXPECT_FLOAT_EQ(audio.gains().of(AudioCategory::Voice), 1.0f);
    audio.setGains({.master = 0.5f, .effects = 1.5f, .voice = -1.0f});
    EXPECT_FLOAT_EQ(audio.gains().effects, 1.0f);
    EXPECT_FLOAT_EQ(audio.gains().voice, 0.0f);
    EXPECT_FLOAT_EQ(audio.gains().of(AudioCategory::Effects), 0.5f);
    EXPECT_FLOAT_EQ(audio.gains().of(AudioCategory::Voice), 0.0f);
    // NaN compares false with both bounds, so an ordinary clamp would let it through; it has to
    // end as 0 all the same.
    audio.setGains({.master = std::nanf(""), .effects = 0.5f, .voice = 0.5f});
    EXPECT_FLOAT_EQ(audio.gains().master, 0.0f) << "a gain that is no number is silence";
}

// A clip that cannot be read differs from an empty reference: the play is recorded and an error
// logged, but the source does not count as playing, even before a frame has run.
TEST(AudioSourceTest, APlayOfAMissingClipIsRecordedAndEndsAtOnce) {
    AudioWorld w;
    w.source->clip = {"audio/none.wav"};
    w.source->Play();
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.plays().size(), 1u) << "the game asked for it";
    EXPECT_TRUE(w.engine->log().contains(LogLevel::Error, "audio: clip \"audio/none.wav\""));
}

TEST(AudioSourceTest, DeactivatingStopsItButAnInactiveSourceStillPlaysWhenAsked) {
    AudioWorld w;
    // A looping clip never runs out, so only the deactivation can be what stops it.
    w.source->loop = true;
    w.source->Play();
    w.speaker->setActive(false);
    EXPECT_FALSE(w.source->isPlaying());
    // Deactivating stops what sounds at that moment but does not block a later call, which plays
    // and is recorded as the second play.
    w.source->Play();
    EXPECT_TRUE(w.source->isPlaying()) << "an object can sound as it disappears";
    EXPECT_EQ(w.plays().size(), 2u);
}

TEST(AudioSourceTest, OnlySourcesFromSceneFilesPlayOnEnable) {
    AudioWorld w;
    EXPECT_FALSE(w.source->playOnAwake) << "added in code";
    // Turning the object off and on enables the source again, which would start a play if
    // playOnAwake were set.
    w.speaker->setActive(false);
    w.speaker->setActive(true);
    EXPECT_TRUE(w.plays().empty());

    // Radio leaves playOnAwake out and so plays on load, Quiet opts out, and Later has to wait
    // because its object starts inactive.
    w.assets.write("scenes/Hall.json", R"({"objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"clip": "audio/one.wav"}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource",
                                          "fields": {"clip": "audio/two.wav", "playOnAwake": false}}]},
        {"name": "Later", "active": false,
         "components": [{"type": "AudioSource", "fields": {"clip": "audio/two.wav"}}]}
    ]})");
    auto errors = w.engine->service<SceneManager>().loadNow((w.assets.path() / "scenes/Hall.json").string());
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    auto plays = w.plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sourcePath, "Radio");
    SceneObject* later = nullptr;
    // The walk has to reach inactive objects as well, since Later has not been activated yet.
    w.engine->forEachObject([&](SceneObject& o) {
        if (o.name == "Later") later = &o;
    });
    ASSERT_NE(later, nullptr);
    // The play starts within this call: no frame runs between the activation and the checks.
    later->setActive(true);
    ASSERT_EQ(w.plays().size(), 2u);
    EXPECT_EQ(w.plays()[1].sourcePath, "Later");
    EXPECT_TRUE(later->component<AudioSource>()->isPlaying());
}

} // namespace
} // namespace qf
