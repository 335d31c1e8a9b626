/*
 * Works out the two ear gains of a voice from plain values, with no state kept. shapeOf() folds
 * the player's gains into the volume, and voiceGains() applies distanceGain() and panning, then
 * blends that with the flat volume.
 */
#include "app/frontend/VoiceMix.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {
constexpr float farEar = 0.25f; ///< the far ear's share of a source hard to one side
}

float distanceGain(float distance, AudioRolloffMode rolloff, float maxDistance) {
    const float maximum = std::max(maxDistance, minimumAudioDistance);
    const float d = std::clamp(distance, minimumAudioDistance, maximum);
    if (rolloff == AudioRolloffMode::Linear) {
        // The range has no width here, so the division below would be by zero; the fade becomes a
        // plain cut-off.
        if (maximum <= minimumAudioDistance) return distance <= maximum ? 1.0f : 0.0f;
        return 1.0f - (d - minimumAudioDistance) / (maximum - minimumAudioDistance);
    }
    return minimumAudioDistance / d;
}

EarGains voiceGains(const VoiceShape& shape, glm::vec3 sourcePosition,
                    const std::optional<Listener>& listener) {
    const float volume = std::clamp(shape.volume, 0.0f, 1.0f);
    const float blend = listener ? std::clamp(shape.spatialBlend, 0.0f, 1.0f) : 0.0f;
    if (blend <= 0.0f) return {volume, volume};
    glm::vec3 offset = sourcePosition - listener->position;
    float distance = glm::length(offset);
    float fade = distanceGain(distance, shape.rolloff, shape.maxDistance);
    // A source at the listener's position has no direction to normalise, so it counts as centred.
    float side = distance > 1e-4f ? glm::dot(offset / distance, glm::normalize(listener->right)) : 0.0f;
    float positional = volume * fade;
    // Hard right, side is 1: left gets 1 - 0.75 = 0.25 and right is capped at 1.
    EarGains ears{positional * std::min(1.0f, 1.0f - side * (1.0f - farEar)),
                  positional * std::min(1.0f, 1.0f + side * (1.0f - farEar))};
    return {volume + (ears.left - volume) * blend, volume + (ears.right - volume) * blend};
}

VoiceShape shapeOf(const AudioSource& source, float volume, const AudioGains& gains) {
    return {std::clamp(volume, 0.0f, 1.0f) * gains.clamped().of(source.category), source.spatialBlend,
            source.rolloffMode, source.maxDistance};
}

VoiceShape shapeOf(const AudioSource& source) {
    return shapeOf(source, source.volume);
}

} // namespace qf
