#include "platform/audio/AudioGains.h"

#include <algorithm>

namespace qf {

namespace {
float unit(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f; // NaN fails the test and is silence
}
} // namespace

float AudioGains::of(AudioCategory category) const {
    return master * (category == AudioCategory::Voice ? voice : effects);
}

AudioGains AudioGains::clamped() const {
    return {unit(master), unit(effects), unit(voice)};
}

} // namespace qf
