/*
 * Checks how named popups are shown, filled with text, sounded and hidden again. The fixture
 * builds a small object tree, fills the popup's list of entries, and then installs the scene and
 * runs one frame, so each test starts with the panels hidden. Tests call ShowPopup and read the
 * result from the panel's active state, its texts, the log, and the audio system's play count.
 * Delayed effects are tested by stepping time to just before and just after the moment they are
 * due.
 */
#include "ui/GenericPopup.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

namespace qf::test {

namespace {

/// Two panels, "complete" (with an effect object) and a second entry also named "complete".
class GenericPopupTest : public EngineTest {
protected:
    // Plain pointers into the scene; the objects belong to the engine and not to this struct.
    struct Panel {
        SceneObject* object = nullptr;
        UiText* heading = nullptr;
        UiText* description = nullptr;
        UiButton* ok = nullptr;
    };

    Panel makePanel(SceneObject& root, const std::string& name) {
        Panel p;
        p.object = &make(name, &root);
        p.heading = &make("Heading", p.object).addComponent<UiText>();
        p.description = &make("Description", p.object).addComponent<UiText>();
        p.ok = &make("Ok", p.object).addComponent<UiButton>();
        return p;
    }

    // The entries are complete before install and the first frame, because the component hides the
    // panels it finds in its list as it starts up.
    void SetUp() override {
        SceneObject& root = make("Popups");
        first = makePanel(root, "First");
        second = makePanel(root, "Second");
        effect = &make("Effect", &root);
        source = &root.addComponent<AudioSource>();
        // Keeps the source from playing by itself, so a rise in the play count comes from a popup.
        source->playOnAwake = false;
        popup = &root.addComponent<GenericPopup>();
        popup->startAudioSource = Ref<AudioSource>(source);
        // Iterates over pointers to the two members so that both entries are wired by the same
        // code. They differ in their panel but share one name, which lets a test see which of them
        // a lookup picks.
        for (Panel* p : {&first, &second}) {
            GenericPopup::Popup entry;
            entry.popupName = "complete";
            entry.panel = Ref<SceneObject>(p->object);
            entry.heading = Ref<UiText>(p->heading);
            entry.description = Ref<UiText>(p->description);
            entry.btn_ok = Ref<UiButton>(p->ok);
            entry.audio = AudioClipRef{"audio/pickup.wav"};
            popup->popups.push_back(entry);
        }
        // The effect belongs to entry 0 alone; entry 1 has the same name and no extra objects.
        popup->popups[0].additionalObjs = {Ref<SceneObject>(effect)};
        GenericPopup::Popup empty; // the empty record: its name is "null"
        popup->popups.push_back(empty);
        install();
        frames(1);
    }

    // A running total for the audio system, so tests compare it with a value taken beforehand.
    std::size_t plays() { return engine.service<AudioSystem>().playCount(); }

    Panel first, second;
    SceneObject* effect = nullptr;
    AudioSource* source = nullptr;
    GenericPopup* popup = nullptr;
};

TEST_F(GenericPopupTest, SetUpHidesEveryPanelKeepsTheObjectAndRegistersTheInstance) {
    EXPECT_FALSE(first.object->activeSelf());
    EXPECT_FALSE(second.object->activeSelf());
    EXPECT_EQ(GenericPopup::instance.get().get(), popup);
    // The popup's object has been moved from the scene root to the engine's kept root.
    EXPECT_EQ(popup->object().parent(), &engine.keptRoot());
}

TEST_F(GenericPopupTest, TheFirstEntryOfANameShowsWithItsTextsAndTheOkButtonHidesIt) {
    // The result tells whether a panel was shown. The last argument asks for the timed hide, which
    // is off here so that only the button can close the panel.
    ASSERT_TRUE(popup->ShowPopup("complete", "Congratulations", "500 cash has been added", false));
    EXPECT_TRUE(first.object->activeSelf());
    EXPECT_FALSE(second.object->activeSelf());
    EXPECT_EQ(first.heading->text, "Congratulations");
    EXPECT_EQ(first.description->text, "500 cash has been added");
    // Shown again: the texts are replaced and the panel stays.
    ASSERT_TRUE(popup->ShowPopup("complete", "Again", "twice", false));
    EXPECT_EQ(first.heading->text, "Again");
    EXPECT_TRUE(first.object->activeSelf());
    // The click goes through the event system and not straight to a handler, so this also proves
    // that the button was wired up.
    EXPECT_TRUE(engine.service<EventSystem>().click(first.ok->object()));
    EXPECT_FALSE(first.object->activeSelf());
}

TEST_F(GenericPopupTest, AnUnknownNameOrTheEmptyRecordShowsNothingAndSaysSo) {
    EXPECT_FALSE(popup->ShowPopup("reward", "h", "d", false));
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "popup reward not available."));
    // An entry with this name does exist, but it has no panel. Finding the name is not enough: the
    // call fails with the same error as for an unknown name.
    EXPECT_FALSE(popup->ShowPopup("null", "h", "d", false));
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "popup null not available."));
    EXPECT_FALSE(first.object->activeSelf());
}

TEST_F(GenericPopupTest, DisablePopupHidesThePanelThreeSecondsLater) {
    popup->ShowPopup("complete", "h", "d", true);
    // The checks fall at 2.9 s and 3.1 s, on either side of the 3 s hide.
    seconds(2.9);
    EXPECT_TRUE(first.object->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(first.object->activeSelf());
}

TEST_F(GenericPopupTest, TheEffectShowsWithTheFirstShowingAndGoesASecondLater) {
    // Switched off first, so that the active state seen after the call must come from ShowPopup.
    effect->setActive(false);
    popup->ShowPopup("complete", "h", "d", false);
    EXPECT_TRUE(effect->activeSelf());
    // The effect is destroyed and not merely hidden. This reference turns null when that happens,
    // whereas the raw pointer would dangle, so the later checks go through the reference.
    Ref<SceneObject> gone(effect);
    seconds(0.9);
    EXPECT_TRUE(gone.get());
    seconds(0.2);
    EXPECT_FALSE(gone.get());
    // The entry still lists the destroyed effect, and a second showing has to pass over it.
    popup->ShowPopup("complete", "h", "d", false); // later showings: the panel alone
    EXPECT_TRUE(first.object->activeSelf());
}

TEST_F(GenericPopupTest, TheSoundPlaysOnlyWhileSoundIsStoredAsOne) {
    const std::size_t before = plays();
    popup->ShowPopup("complete", "h", "d", false); // no "Sound" stored: silent
    EXPECT_EQ(plays(), before);
    engine.prefs().setInt("Sound", 0);
    popup->ShowPopup("complete", "h", "d", false);
    EXPECT_EQ(plays(), before);
    engine.prefs().setInt("Sound", 1);
    popup->ShowPopup("complete", "h", "d", false);
    // The panel is already visible by now, yet each call plays the sound again, which gives the
    // two extra plays.
    popup->ShowPopup("complete", "h", "d", false);
    EXPECT_EQ(plays(), before + 2);
}

} // namespace

} // namespace qf::test
