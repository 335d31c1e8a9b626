#pragma once
// PlayerSettings: what the player sets in the settings popup: three volumes, the look
// sensitivity, inverted look and subtitles. They live in the preference store under keys of
// their own (docs/progress-store.md) and take effect through apply(): the audio gains at once,
// the look on every look controller of the loaded scene (and on each scene as it loads, through
// PlayerSettingsService).
//
//   PlayerSettings s = PlayerSettings::load(engine.prefs());
//   s.effectsVolume = 40;
//   s.save(engine.prefs());
//   s.apply(engine);

#include "platform/core/ClassWide.h"

#include <optional>

namespace qf {

class Engine;
class PrefStore;

struct PlayerSettings {
    static constexpr const char* masterKey = "SettingMasterVolume";
    static constexpr const char* effectsKey = "SettingEffectsVolume";
    static constexpr const char* voiceKey = "SettingVoiceVolume";
    static constexpr const char* lookKey = "SettingLookSensitivity";
    static constexpr const char* invertKey = "SettingInvertLook";
    static constexpr const char* subtitlesKey = "SettingSubtitles";

    static constexpr int volumeStep = 10;   ///< percent a press of - or + moves a volume
    static constexpr int lookStep = 10;     ///< percent a press moves the look sensitivity
    static constexpr int lookLowest = 20;   ///< percent
    static constexpr int lookHighest = 300; ///< percent

    int masterVolume = 100;    ///< percent, 0..100
    int effectsVolume = 100;   ///< percent, 0..100
    int voiceVolume = 100;     ///< percent, 0..100
    int lookSensitivity = 100; ///< percent of the default turn, lookLowest..lookHighest
    bool invertLook = false;   ///< pushing up looks down
    bool subtitles = true;

    /// The look sensitivity of the command line (`play --look-sensitivity K`, times the default):
    /// it wins over the stored one until the player changes it in the settings popup.
    static inline ClassWide<std::optional<float>> lookSensitivityOverride;

    /// The stored settings, each held to its range (a store that holds nonsense reads sane).
    static PlayerSettings load(const PrefStore& prefs);
    void save(PrefStore& prefs) const;
    /// The look sensitivity in force, times the default: the override, else the stored one.
    float lookFactor() const;
    void apply(Engine& engine) const;
};

} // namespace qf
