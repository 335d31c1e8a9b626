/*
 * Turns button presses into changed player settings and keeps the labels in step. Raise and Lower
 * go through change(), Toggle flips its switch itself, and both end in store(), which saves,
 * applies and displays the result. The popup holds no settings between presses: each press starts
 * from a fresh load, so the preference store remains the one source. An unknown setting name is
 * logged and changes nothing.
 */
#include "ui/SettingsPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/FloatText.h"
#include "platform/ui/UiText.h"
#include "ui/PlayerSettings.h"

#include <algorithm>

namespace qf {

namespace {
// A label that is not assigned is skipped, so a layout may leave some out.
void setText(const Ref<UiText>& label, const std::string& text) {
    if (UiText* t = label.get()) t->text = text;
}

std::string percent(int value) {
    return std::to_string(value) + " %";
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

/// The look sensitivity in force: the stored percentage, or the command line's factor while it rules.
std::string lookText(const PlayerSettings& s) {
    // While the override rules, the stored percentage is not what the look controllers use, so the
    // label shows the factor instead.
    if (const auto& override = PlayerSettings::lookSensitivityOverride.get())
        return floatText(*override) + "x (command line)";
    return percent(s.lookSensitivity);
}
} // namespace

void SettingsPopup::describe(TypeInfo<SettingsPopup>& t) {
    t.field("masterValue", &SettingsPopup::masterValue);
    t.field("effectsValue", &SettingsPopup::effectsValue);
    t.field("voiceValue", &SettingsPopup::voiceValue);
    t.field("lookValue", &SettingsPopup::lookValue);
    t.field("invertValue", &SettingsPopup::invertValue);
    t.field("subtitlesValue", &SettingsPopup::subtitlesValue);
    t.field("popupResetGame", &SettingsPopup::popupResetGame);
    t.handler("Show", &SettingsPopup::Show);
    t.handler("Close", &SettingsPopup::Close);
    t.handler("Raise", &SettingsPopup::Raise);
    t.handler("Lower", &SettingsPopup::Lower);
    t.handler("Toggle", &SettingsPopup::Toggle);
    t.handler("ResetProgress", &SettingsPopup::ResetProgress);
}

// Reloads at each showing, since the store may have changed while the popup was hidden.
void SettingsPopup::onEnable() {
    showValues(PlayerSettings::load(engine().prefs()));
}

void SettingsPopup::Show() {
    object().setActive(true);
}

// Nothing needs saving here: each press has already stored its change.
void SettingsPopup::Close() {
    object().setActive(false);
}

void SettingsPopup::Raise(const std::string& setting) {
    change(setting, 1);
}

void SettingsPopup::Lower(const std::string& setting) {
    change(setting, -1);
}

// `steps` is 1 or -1 and is multiplied by the step size of the setting. Clamping stops at the ends
// of the range: 95 raised gives 100, and 100 raised stays 100, though it is still saved and
// applied.
void SettingsPopup::change(const std::string& setting, int steps) {
    PlayerSettings s = PlayerSettings::load(engine().prefs());
    auto volume = [&](int& v) { v = std::clamp(v + steps * PlayerSettings::volumeStep, 0, 100); };
    if (setting == "master")
        volume(s.masterVolume);
    else if (setting == "effects")
        volume(s.effectsVolume);
    else if (setting == "voice")
        volume(s.voiceVolume);
    else if (setting == "look") {
        // Counts from the stored percentage, not from the override: with 100 stored and a factor
        // of 2 from the command line, one raise gives 110, a factor of 1.1.
        s.lookSensitivity = std::clamp(s.lookSensitivity + steps * PlayerSettings::lookStep,
                                       PlayerSettings::lookLowest, PlayerSettings::lookHighest);
        // The player's own choice takes over from the command line's.
        PlayerSettings::lookSensitivityOverride = std::optional<float>();
    } else {
        engine().log().warning("settings: no setting \"" + setting +
                               "\" to change (master, effects, voice, look)");
        return;
    }
    store(s);
}

void SettingsPopup::Toggle(const std::string& setting) {
    PlayerSettings s = PlayerSettings::load(engine().prefs());
    // These names are separate from those of Raise and Lower: "look" is refused here, as
    // "invertLook" is there.
    if (setting == "invertLook")
        s.invertLook = !s.invertLook;
    else if (setting == "subtitles")
        s.subtitles = !s.subtitles;
    else {
        engine().log().warning("settings: no switch \"" + setting + "\" to flip (invertLook, subtitles)");
        return;
    }
    store(s);
}

void SettingsPopup::ResetProgress() {
    if (SceneObject* o = popupResetGame.get()) o->setActive(true);
}

// change() has cleared the look override by now, so apply() and the label both use the new
// percentage at once.
void SettingsPopup::store(const PlayerSettings& settings) {
    settings.save(engine().prefs());
    settings.apply(engine());
    showValues(settings);
}

void SettingsPopup::showValues(const PlayerSettings& s) {
    setText(masterValue, percent(s.masterVolume));
    setText(effectsValue, percent(s.effectsVolume));
    setText(voiceValue, percent(s.voiceVolume));
    setText(lookValue, lookText(s));
    setText(invertValue, onOff(s.invertLook));
    setText(subtitlesValue, onOff(s.subtitles));
}

} // namespace qf
