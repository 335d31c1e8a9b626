#pragma once
// AudioSource: plays audio clips from its object. `Play` starts `clip` (again from the start if
// it is playing); `PlayOneShot` plays another clip over it without interrupting; `Stop` ends the
// clip and every one-shot still sounding. `isPlaying` is true while the clip or a one-shot is
// still sounding: a clip lasts its length divided by the pitch, in game time, so pausing the game
// (time scale 0) holds it; a looping clip sounds until stopped. Every play is recorded by the
// audio service (engine.service<AudioSystem>()) with its volume: the source's, times a one-shot's own scale.
// `category` says which of the player's volume settings (AudioGains) the source follows.
//
// With `playOnAwake` the clip plays each time the source becomes live. Sources from scene files
// have it on unless the file says otherwise; a source added in code has it off, so that it stays
// silent until asked:
//
//   auto& voice = npc.addComponent<AudioSource>();   // playOnAwake false
//   voice.PlayOneShot({"audio/alert.wav"});
//   steps.PlayOneShot({"audio/step_wood_1.wav"}, 0.3f);   // at 0.3 of the source's volume
//
// Deactivating the source's object stops it. A source asked to play while its object is inactive
// still plays, so that an object can sound as it disappears.

#include "platform/audio/AudioGains.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Fraction.h"

#include <string>
#include <string_view>
#include <vector>

namespace qf {

/// How a positional source fades between its minimum and `maxDistance`.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

template <>
struct EnumTraits<AudioRolloffMode> {
    static constexpr std::array<EnumEntry<AudioRolloffMode>, 3> entries{
        {{"Logarithmic", AudioRolloffMode::Logarithmic},
         {"Linear", AudioRolloffMode::Linear},
         {"Custom", AudioRolloffMode::Custom}}};
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    Fraction volume = 1.0f;
    float pitch = 1.0f;           ///< playback speed: 2 plays a clip in half its length
    Fraction spatialBlend = 0.0f; ///< 0 flat, 1 fully positional
    float dopplerLevel = 1.0f;    ///< 0 no pitch shift from motion
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    float maxDistance = 500.0f; ///< metres; a positional source is quietest from here on
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool loop = false;
    bool playOnAwake = false; ///< play `clip` each time the source becomes live
    AudioCategory category = AudioCategory::Effects;

    static void describe(TypeInfo<AudioSource>& t);

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot);
    /// `volumeScale` (0 and up) times the source's volume, held to 1, is the one-shot's volume.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale);
    void Stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    /// Game time at which a play of `played` started now ends.
    double endOf(const AudioClipRef& played);
    void record(const AudioClipRef& played, bool oneShot, float volumeScale);
    bool sounding(double end) const;

    bool playing_ = false;
    double clipEnd_ = 0.0;
    std::vector<double> oneShotEnds_;
    std::string pathScratch_; ///< its scene path at the last play, kept for its storage
};

} // namespace qf
