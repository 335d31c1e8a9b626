// The buttons' click sound: which clicks sound through the UiClickSound above them, and which
// stay silent.
#include "UiTestWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiClickSound.h"

#include <gtest/gtest.h>

#include <functional>

namespace qf {
namespace {

using test::UiWorld;

/// A canvas that clicks, with one bound button on it, and a second canvas without a click sound.
struct ClickWorld : UiWorld {
    // The members below are initialized before this body runs, so setting the speaker here is not
    // undone by its null initializer, and the Ok button already exists.
    ClickWorld() {
        speaker = &canvas.addComponent<AudioSource>();
        speaker->clip = {"audio/ui_click.wav"};
        canvas.addComponent<UiClickSound>();
    }
    // Adds one for each play that matches in clip, is a one-shot and comes from the canvas object.
    // A sound played from any other object or as a normal play is not counted.
    std::size_t clicksHeard() {
        std::size_t n = 0;
        for (const AudioPlay& p : engine.service<AudioSystem>().playsSince(0))
            n += p.clip == "audio/ui_click.wav" && p.oneShot && p.source.get() == &canvas;
        return n;
    }

    AudioSource* speaker = nullptr;
    SceneObject& ok = button("Ok", canvas);
};

TEST(UiClickSoundTest, AClickThatDoesSomethingSoundsOnceThroughTheNearestClickSoundAbove) {
    struct Case {
        const char* what;
        // Prepares the world and returns the object to click. The lambdas spell out their
        // reference return type, as they would otherwise return the object by value.
        std::function<SceneObject&(ClickWorld&)> clicked;
        std::size_t heard;
    };
    const Case cases[] = {
        {"a bound button on the canvas", [](ClickWorld& w) -> SceneObject& { return w.ok; }, 1},
        {"a button deep below it",
         [](ClickWorld& w) -> SceneObject& {
             // Puts a panel between the button and the canvas, so the click sound has to be found
             // more than one level up.
             return w.button("Deep", w.rectObject("Panel", w.canvas, {640, 360}, {400, 300}));
         },
         1},
        {"a button with a listener only",
         [](ClickWorld& w) -> SceneObject& {
             SceneObject& o = w.rectObject("Listened", w.canvas, {640, 360}, {200, 100});
             // Nothing is bound in onClick here; a listener alone is enough to make the click do
             // something.
             o.addComponent<UiButton>().addListener([] {});
             return o;
         },
         1},
        {"a hold button with nothing bound",
         [](ClickWorld& w) -> SceneObject& {
             SceneObject& o = w.rectObject("Hold", w.canvas, {640, 360}, {200, 100});
             // Neither a binding nor a listener, so the click has no effect to announce and stays
             // silent.
             o.addComponent<UiButton>();
             return o;
         },
         0},
        {"a button that is not interactable",
         [](ClickWorld& w) -> SceneObject& {
             w.ok.component<UiButton>()->interactable = false;
             return w.ok;
         },
         0},
        {"a button on a canvas without a click sound",
         [](ClickWorld& w) -> SceneObject& {
             // Created without a parent, so it is a root of its own and the search upwards never
             // meets the first canvas.
             SceneObject& other = w.engine.createObject("Quiet");
             other.addComponent<Canvas>();
             return w.button("Far", other);
         },
         0},
        {"the click sound switched off",
         [](ClickWorld& w) -> SceneObject& {
             // The audio source stays enabled, which leaves the disabled click sound as the only
             // reason for silence.
             w.canvas.component<UiClickSound>()->setEnabled(false);
             return w.ok;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plays are counted from the start, so each case needs a world that has not sounded yet.
        ClickWorld w;
        SceneObject& target = c.clicked(w);
        w.engine.service<EventSystem>().click(target);
        EXPECT_EQ(w.clicksHeard(), c.heard);
    }
}

TEST(UiClickSoundTest, APressAndReleaseOverTheButtonSoundsLikeAScriptedClick) {
    ClickWorld w;
    // The pointer goes down and up at one point over the Ok button, so the release becomes a click
    // within the one frame below.
    w.engine.service<EventSystem>().queuePointerDown(0, {640, 360});
    w.engine.service<EventSystem>().queuePointerUp(0, {640, 360});
    w.engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(UiWorld::clicks(w.ok), 1);
    // Exactly one: neither the press nor the release adds a sound to that of the click.
    EXPECT_EQ(w.clicksHeard(), 1u);
}

} // namespace
} // namespace qf
