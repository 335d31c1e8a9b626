#pragma once
// VoiceMix: how loud a playing clip is in each ear. A flat source (spatial blend 0) plays at its
// volume in both; a positional one (blend 1) fades with its distance from the listener (the main
// camera) by its roll-off, and pans toward the listener's side it is on; blends between mix the
// two. Distances below the minimum distance (1 m) play at full volume.
//
// Roll-off, for a distance d clamped to [minimum, maxDistance]: Logarithmic is minimum / d (a
// real source's inverse-distance fall, which stops falling at maxDistance); Linear falls in a
// straight line to silence at maxDistance. Custom has no curve to follow yet and is Logarithmic.
//
// A voice's volume (its source's, or a one-shot's as it was played) is times the player's gain for
// the source's category and the master gain (AudioGains).
//
//   auto ears = voiceGains(shapeOf(source, play.volume, engine.service<AudioSystem>().gains()),
//   sourcePosition, listener);

#include "platform/audio/AudioSource.h"

#include <glm/vec3.hpp>

#include <optional>

namespace qf {

struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

struct EarGains {
    float left = 1.0f;
    float right = 1.0f;
};

struct VoiceShape {
    float volume = 1.0f;
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float maxDistance = 500.0f;
};

constexpr float minimumAudioDistance = 1.0f; ///< metres

float distanceGain(float distance, AudioRolloffMode rolloff, float maxDistance);
/// Without a listener every source plays flat.
EarGains voiceGains(const VoiceShape& shape, glm::vec3 sourcePosition,
                    const std::optional<Listener>& listener);
/// The shape of a voice of `source` at `volume`, heard at `gains`.
VoiceShape shapeOf(const AudioSource& source, float volume, const AudioGains& gains = {});
/// At the source's own volume.
VoiceShape shapeOf(const AudioSource& source);

} // namespace qf
