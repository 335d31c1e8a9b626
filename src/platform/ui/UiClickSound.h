#pragma once
// UiClickSound: the sound of the buttons below it. Put on a canvas (or any object above buttons)
// beside an AudioSource holding the click: every click of a button below it that does something
// (it has an onClick binding or a listener) plays the source's clip as a one-shot, before the
// click's handlers run, so a click that loads another scene still sounds. A button that only
// reacts to being pressed and released (a hold-to-charge button) makes no click.
//
//   HUD   Canvas, AudioSource { clip audio/ui_click.wav, playOnAwake false }, UiClickSound

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class UiButton;

class UiClickSound : public Component {
public:
    Ref<AudioSource> source; ///< the AudioSource on this object when unset

    static void describe(TypeInfo<UiClickSound>& t);

    /// Sounds the click of `button` through the nearest UiClickSound on or above it, if any.
    static void clickOf(const UiButton& button);

private:
    void play();
};

} // namespace qf
