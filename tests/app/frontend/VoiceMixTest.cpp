/*
 * Tests the arithmetic that turns an audio source into a loudness for each ear, mostly from tables
 * of inputs and expected gains. distanceGain gives the fade by distance alone, voiceGains adds
 * panning and the blend between flat and positional, and shapeOf gathers volume, category gain and
 * master gain. Only the last test needs an engine, because shapeOf reads a real AudioSource
 * component.
 */
#include "app/frontend/VoiceMix.h"
#include "app/EngineAssembly.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(VoiceMixTest, DistanceFadesByRolloffBetweenOneMetreAndTheMaximum) {
    using R = AudioRolloffMode;
    struct Case {
        float distance;
        R rolloff;
        float maxDistance;
        float gain;
    };
    // Logarithmic is 1 / distance beyond one metre, held at the maximum: 80 m with a maximum of 50
    // gives 1 / 50 = 0.02. Linear runs from 1 at one metre to 0 at the maximum: (11 - 6) / (11 -
    // 1) = 0.5.
    const Case cases[] = {
        {0.0f, R::Logarithmic, 50, 1.0f},   {0.5f, R::Logarithmic, 50, 1.0f},
        {2.0f, R::Logarithmic, 50, 0.5f},   {10.0f, R::Logarithmic, 50, 0.1f},
        {80.0f, R::Logarithmic, 50, 0.02f}, // stops falling at the maximum
        {10.0f, R::Custom, 50, 0.1f},       {1.0f, R::Linear, 11, 1.0f},
        {6.0f, R::Linear, 11, 0.5f},        {11.0f, R::Linear, 11, 0.0f},
        {30.0f, R::Linear, 11, 0.0f},       {0.5f, R::Linear, 0.2f, 1.0f},
        {3.0f, R::Linear, 0.2f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(distanceGain(c.distance, c.rolloff, c.maxDistance), c.gain, 1e-6f)
            << c.distance << " m, max " << c.maxDistance;
}

TEST(VoiceMixTest, PositionalSourcesFadeAndPanFlatOnesDoNot) {
    const Listener listener{{0, 0, 0}, {1, 0, 0}};
    struct Case {
        VoiceShape shape;
        glm::vec3 at;
        bool heard; ///< a listener exists
        float left, right;
    };
    // At 2 m the fade is 0.5: the near ear gets all of it, the far ear a quarter, 0.125. A blend
    // of 0.5 averages these with the flat volume: (1 + 0.125) / 2 = 0.5625 and (1 + 0.5) / 2 =
    // 0.75.
    const Case cases[] = {
        {{0.8f, 0.0f}, {40, 0, 0}, true, 0.8f, 0.8f},                          // flat: volume alone
        {{1.0f, 1.0f}, {0, 0, 4}, true, 0.25f, 0.25f},                         // ahead: faded, centred
        {{1.0f, 1.0f}, {2, 0, 0}, true, 0.125f, 0.5f},                         // to the right
        {{1.0f, 1.0f}, {-2, 0, 0}, true, 0.5f, 0.125f},                        // to the left
        {{1.0f, 0.5f}, {2, 0, 0}, true, 0.5625f, 0.75f},                       // half way to flat
        {{1.0f, 1.0f, AudioRolloffMode::Linear, 5.0f}, {0, 0, 9}, true, 0, 0}, // out of reach
        {{1.0f, 1.0f}, {2, 0, 0}, false, 1.0f, 1.0f},                          // nobody listening: flat
    };
    for (const Case& c : cases) {
        auto ears = voiceGains(c.shape, c.at, c.heard ? std::optional<Listener>(listener) : std::nullopt);
        EXPECT_NEAR(ears.left, c.left, 1e-5f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(ears.right, c.right, 1e-5f) << c.at.x << " " << c.at.z;
    }
}

TEST(VoiceMixTest, AVoiceSoundsAtItsVolumeTimesItsCategorysGainAndTheMaster) {
    GameEngine engine(EngineConfig{.echoLog = false});
    engine.installScene(engine.makeContainer("scene"));
    AudioSource& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.volume = 0.8f;
    const AudioGains gains{.master = 0.5f, .effects = 0.5f, .voice = 1.0f};
    EXPECT_FLOAT_EQ(shapeOf(source).volume, 0.8f) << "all gains 1 by default";
    // The 0.4 takes the place of the source's own 0.8: 0.4 * 0.5 effects * 0.5 master = 0.1.
    EXPECT_FLOAT_EQ(shapeOf(source, 0.4f, gains).volume, 0.1f) << "a one-shot at 0.4, effects";
    source.category = AudioCategory::Voice;
    EXPECT_FLOAT_EQ(shapeOf(source, 0.4f, gains).volume, 0.2f);
    EXPECT_FLOAT_EQ(shapeOf(source, 0.4f, {.master = 3.0f}).volume, 0.4f) << "gains are held to 1";
}

} // namespace
} // namespace qf
