/*
 * Looks up a panel record by name, fills in its texts and shows it, with an optional effect, sound
 * and timed closing. onCreate prepares the records by hiding each panel and wiring its OK button,
 * and ShowPopup then works on those same records. A panel can be closed by its OK button, by
 * BtnOkClick or by the okbuttonOff routine, and all three merely deactivate it, so it can be shown
 * again.
 */
#include "ui/GenericPopup.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace qf {

void GenericPopup::Popup::describe(TypeInfo<Popup>& t) {
    t.field("popupName", &Popup::popupName);
    t.field("panel", &Popup::panel);
    t.field("heading", &Popup::heading);
    t.field("description", &Popup::description);
    t.field("audio", &Popup::audio);
    t.field("btn_ok", &Popup::btn_ok);
    t.field("additionalObjs", &Popup::additionalObjs);
}

void GenericPopup::describe(TypeInfo<GenericPopup>& t) {
    t.classField("instance", GenericPopup::instance);
    t.field("startAudioSource", &GenericPopup::startAudioSource);
    t.field("popups", &GenericPopup::popups);
    t.handler("BtnOkClick", &GenericPopup::BtnOkClick);
    t.handler("OnPoppersDestroy", &GenericPopup::OnPoppersDestroy);
}

void GenericPopup::onCreate() {
    instance = Ref<GenericPopup>(this);
    engine().keepAcrossLoads(object());
    for (Popup& p : popups) {
        if (SceneObject* panel = p.panel.get()) panel->setActive(false);
        if (UiButton* ok = p.btn_ok.get()) {
            // The listener captures its own copy of the reference, not the record `p`, which would
            // dangle if the popups vector reallocated. The panel is looked up at the moment of the
            // click.
            Ref<SceneObject> panel = p.panel;
            ok->addListener([panel] {
                if (SceneObject* o = panel.get()) o->setActive(false);
            });
        }
    }
}

bool GenericPopup::ShowPopup(const std::string& name, const std::string& heading,
                             const std::string& description, bool DisablePopup) {
    Popup* entry = nullptr;
    for (Popup& p : popups)
        if (p.popupName == name) {
            entry = &p;
            break;
        }
    // A record still carrying the default name is refused even when the caller asks for "null".
    // Past this point the result is true: a missing panel, text or audio source is just skipped.
    if (!entry || entry->popupName == "null") {
        engine().log().error("popup " + name + " not available.");
        return false;
    }
    // Closes the whole panel after three seconds, not just its OK button; with false it stays
    // until something else closes it.
    if (DisablePopup) startRoutine("okbuttonOff", okbuttonOff(entry->panel));
    if (UiText* h = entry->heading.get()) h->text = heading;
    if (UiText* d = entry->description.get()) d->text = description;
    if (SceneObject* panel = entry->panel.get()) panel->setActive(true);
    if (!entry->additionalObjs.empty()) {
        if (SceneObject* effect = entry->additionalObjs.front().get()) {
            effect->setActive(true);
            engine().destroy(*effect, 1.0); // OnPoppersDestroy, a second of game time later
        }
    }
    // Read directly: a store without the key means silent popups.
    if (engine().prefs().getInt("Sound", 0) == 1) {
        if (AudioSource* source = startAudioSource.get()) source->PlayOneShot(entry->audio);
    }
    return true;
}

void GenericPopup::BtnOkClick(Ref<SceneObject> ObjectToDisable) {
    if (SceneObject* o = ObjectToDisable.get()) o->setActive(false);
}

void GenericPopup::OnPoppersDestroy(Ref<SceneObject> poppers) {
    if (SceneObject* o = poppers.get()) engine().destroy(*o);
}

// The reference is taken by value because the routine outlives the ShowPopup call, and it is
// resolved only after the wait, when the panel may be gone.
Routine GenericPopup::okbuttonOff(Ref<SceneObject> panel) {
    co_await waitSeconds(3.0);
    if (SceneObject* o = panel.get()) o->setActive(false);
}

} // namespace qf
