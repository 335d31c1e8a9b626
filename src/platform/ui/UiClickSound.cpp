/*
 * Finds which UiClickSound answers for a clicked button by walking up from the button's own
 * object, then plays that component's clip. Buttons with neither binding nor listener stay silent.
 */
#include "platform/ui/UiClickSound.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiButton.h"

namespace qf {

void UiClickSound::describe(TypeInfo<UiClickSound>& t) {
    t.field("source", &UiClickSound::source);
}

void UiClickSound::clickOf(const UiButton& button) {
    if (!button.doesSomething()) return;
    for (SceneObject* o = &button.object(); o; o = o->parent()) {
        auto* sound = o->component<UiClickSound>();
        // A disabled UiClickSound is passed over, so one higher up can still answer.
        if (sound && sound->enabled()) {
            sound->play();
            return;
        }
    }
}

void UiClickSound::play() {
    AudioSource* out = source.get();
    if (!out) out = object().component<AudioSource>();
    if (out) out->PlayOneShot(out->clip);
}

} // namespace qf
