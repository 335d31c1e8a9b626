/*
 * Moves the player's settings between the preference store and the running game. load() reads and
 * clamps them, save() writes them back, and apply() hands them to the audio and the look
 * controllers. Saving alone changes nothing that is heard or seen, so a change needs both save()
 * and apply().
 */
#include "ui/PlayerSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace qf {

PlayerSettings PlayerSettings::load(const PrefStore& prefs) {
    PlayerSettings s;
    // The default passed in is the struct's own initial value, which a missing key therefore
    // gives. A stored volume of 250 reads as 100, and a stored look sensitivity of 5 reads as 20.
    auto percent = [&](const char* key, int def, int lo, int hi) {
        return std::clamp(prefs.getInt(key, def), lo, hi);
    };
    s.masterVolume = percent(masterKey, s.masterVolume, 0, 100);
    s.effectsVolume = percent(effectsKey, s.effectsVolume, 0, 100);
    s.voiceVolume = percent(voiceKey, s.voiceVolume, 0, 100);
    s.lookSensitivity = percent(lookKey, s.lookSensitivity, lookLowest, lookHighest);
    s.invertLook = prefs.getInt(invertKey, 0) != 0;
    s.subtitles = prefs.getInt(subtitlesKey, 1) != 0;
    return s;
}

void PlayerSettings::save(PrefStore& prefs) const {
    prefs.setInt(masterKey, masterVolume);
    prefs.setInt(effectsKey, effectsVolume);
    prefs.setInt(voiceKey, voiceVolume);
    prefs.setInt(lookKey, lookSensitivity);
    prefs.setInt(invertKey, invertLook ? 1 : 0);
    prefs.setInt(subtitlesKey, subtitles ? 1 : 0);
    // The shop's click sound and the generic popup's sound follow the effects volume, in the forms
    // those read: "Sounds" the text "True", "Sound" the int 1.
    const bool effects = effectsVolume > 0 && masterVolume > 0;
    // Both volumes must be above 0: effects at 100 with master at 0 still stores "False" and 0.
    prefs.setString("Sounds", effects ? "True" : "False");
    prefs.setInt("Sound", effects ? 1 : 0);
    prefs.flush();
}

float PlayerSettings::lookFactor() const {
    // The override is already a factor and is returned undivided; a stored 150 becomes 1.5.
    if (const auto& override = lookSensitivityOverride.get()) return *override;
    return static_cast<float>(lookSensitivity) / 100.0f;
}

void PlayerSettings::apply(Engine& engine) const {
    // Without an audio service the gains are skipped, but the look settings below still apply.
    if (auto* audio = engine.findService<AudioSystem>()) {
        AudioGains gains;
        gains.master = static_cast<float>(masterVolume) / 100.0f;
        gains.effects = static_cast<float>(effectsVolume) / 100.0f;
        gains.voice = static_cast<float>(voiceVolume) / 100.0f;
        audio->setGains(gains);
    }
    for (PlayerLookController* look : engine.findComponents<PlayerLookController>(true)) {
        look->lookScale = lookFactor();
        look->invertY = invertLook;
    }
}

} // namespace qf
