#pragma once
// AudioGains: the player's loudness settings, applied on top of every source's own volume. A
// source belongs to one category (AudioSource::category); what it sounds at is its volume times
// its category's gain times the master gain. All are 1 until a setting changes them:
//
//   AudioGains gains = engine.service<AudioSystem>().gains();
//   gains.effects = 0.5f;                 // steps, doors, glass, clicks, the night at half
//   engine.service<AudioSystem>().setGains(gains);       // each is held to 0..1

#include "platform/core/EnumTraits.h"

#include <array>

namespace qf {

/// Which of the player's volume settings a source follows.
enum class AudioCategory { Effects, Voice };

template <>
struct EnumTraits<AudioCategory> {
    static constexpr std::array<EnumEntry<AudioCategory>, 2> entries{
        {{"Effects", AudioCategory::Effects}, {"Voice", AudioCategory::Voice}}};
};

struct AudioGains {
    float master = 1.0f;
    float effects = 1.0f; ///< sound effects and the ambience
    float voice = 1.0f;   ///< spoken lines

    /// The gain a source of `category` gets: its category's times the master.
    float of(AudioCategory category) const;
    /// Every gain held to 0..1 (a value that is not a number counts as 0).
    AudioGains clamped() const;
};

} // namespace qf
