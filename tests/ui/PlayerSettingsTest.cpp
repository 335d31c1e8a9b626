/*
 * Checks player settings on their way from stored numbers to audio gains and camera look, and the
 * popup that changes them. Loading brings stored values into range, apply pushes them into the
 * engine, and save writes them back. The popup's Raise and Lower change one named setting, store
 * it and apply it. A look-sensitivity override held in static state takes precedence over the
 * stored value until the player changes that setting. The last test covers the store link and the
 * opening of pages.
 */
#include "ui/PlayerSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AppServices.h"
#include "support/EngineFixture.h"
#include "ui/PageLinks.h"
#include "ui/SettingsPopup.h"

namespace qf::test {

namespace {

class PlayerSettingsTest : public EngineTest {
protected:
    // Both components exist before install, so they start together and apply() has a look
    // controller to act on.
    void SetUp() override {
        look = &make("Pivot").addComponent<PlayerLookController>();
        popup = &make("Settings").addComponent<SettingsPopup>();
        install();
    }

    PlayerLookController* look = nullptr;
    SettingsPopup* popup = nullptr;
};

TEST_F(PlayerSettingsTest, StoredValuesOutOfRangeReadAsTheNearestSaneOne) {
    PrefStore& prefs = engine.prefs();
    // 250 comes down to 100 and -40 goes up to 0. The voice volume and subtitles are not stored at
    // all and come back as their defaults.
    prefs.setInt(PlayerSettings::masterKey, 250);
    prefs.setInt(PlayerSettings::effectsKey, -40);
    prefs.setInt(PlayerSettings::lookKey, 5);
    prefs.setInt(PlayerSettings::invertKey, 7);
    PlayerSettings s = PlayerSettings::load(prefs);
    EXPECT_EQ(s.masterVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.voiceVolume, 100);
    EXPECT_EQ(s.lookSensitivity, PlayerSettings::lookLowest);
    // A stored value other than 0, here 7, reads as true.
    EXPECT_TRUE(s.invertLook);
    EXPECT_TRUE(s.subtitles);
}

TEST_F(PlayerSettingsTest, ApplyingSetsTheGainsAndTheLookAndTheCommandLineWinsUntilThePlayerChanges) {
    PlayerSettings s;
    s.masterVolume = 50;
    s.effectsVolume = 20;
    s.voiceVolume = 0;
    s.lookSensitivity = 150;
    s.invertLook = true;
    s.apply(engine);
    const AudioGains& gains = engine.service<AudioSystem>().gains();
    // Category gains are multiplied by the master: 0.5 x 0.2 = 0.1.
    EXPECT_FLOAT_EQ(gains.of(AudioCategory::Effects), 0.1f);
    EXPECT_FLOAT_EQ(gains.of(AudioCategory::Voice), 0.0f);
    // The percentage becomes a factor, 150 to 1.5, and is kept apart from the authored sensitivity
    // so that applying it again does not build up.
    EXPECT_FLOAT_EQ(look->lookScale, 1.5f);
    EXPECT_FLOAT_EQ(look->sensitivity, 1.0f); // the authored speed stays
    EXPECT_TRUE(look->invertY);

    s.save(engine.prefs());
    // Stands in front of the saved 150, so the next apply gives 2.5 and not 1.5.
    PlayerSettings::lookSensitivityOverride = std::optional<float>(2.5f);
    PlayerSettings::load(engine.prefs()).apply(engine);
    EXPECT_FLOAT_EQ(look->lookScale, 2.5f);
    popup->Raise("look");
    EXPECT_FALSE(PlayerSettings::lookSensitivityOverride.get());
    // The step starts from the stored 150 and not from the override: 150 + 10 = 160, a factor of
    // 1.6.
    EXPECT_FLOAT_EQ(look->lookScale, 1.6f);
}

TEST_F(PlayerSettingsTest, StepsStopAtTheEndsAndTheClickSoundFollowsTheEffects) {
    for (int i = 0; i < 12; ++i) popup->Raise("master");
    EXPECT_EQ(engine.prefs().getInt(PlayerSettings::masterKey), 100);
    // More presses than the range has steps, so the last ones must leave the value at 0.
    for (int i = 0; i < 12; ++i) popup->Lower("effects");
    EXPECT_EQ(engine.prefs().getInt(PlayerSettings::effectsKey), 0);
    // The effects volume is mirrored in two keys, a text and a number. GenericPopup looks at the
    // number before it plays its sound, so the two must change together.
    EXPECT_EQ(engine.prefs().getString("Sounds"), "False");
    EXPECT_EQ(engine.prefs().getInt("Sound", -1), 0);
    popup->Raise("effects");
    EXPECT_EQ(engine.prefs().getString("Sounds"), "True");
    EXPECT_EQ(engine.prefs().getInt("Sound", -1), 1);
    for (int i = 0; i < 40; ++i) popup->Raise("look");
    EXPECT_EQ(engine.prefs().getInt(PlayerSettings::lookKey), PlayerSettings::lookHighest);
}

TEST_F(PlayerSettingsTest, TheStorePageCarriesTheIdentifierEncoded) {
    engine.app().setLinks({{"store", "https://quietfoot.example/store/app?id="}});
    engine.app().setIdentifier("com.quietfoot.game");
    EXPECT_EQ(storePageOfThisApp(engine), "https://quietfoot.example/store/app?id=com.quietfoot.game");
    engine.app().setIdentifier("a b&c=d");
    // Unencoded, the "&" would end the id and start another query parameter. The dots in the
    // identifier above need no encoding.
    EXPECT_EQ(storePageOfThisApp(engine), "https://quietfoot.example/store/app?id=a%20b%26c%3Dd");
    // Without a store link the result is empty, and openPage does nothing with an empty address.
    engine.app().setLinks({});
    EXPECT_EQ(storePageOfThisApp(engine), "");
    openPage(engine, "");
    EXPECT_TRUE(engine.app().openedUrls().empty());
}

} // namespace

} // namespace qf::test
