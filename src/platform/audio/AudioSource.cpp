/*
 * Keeps track of what a source has playing by end times on the engine clock, and reports each
 * start to the AudioSystem. Play and PlayOneShot get the end time from endOf and pass the play on
 * through record; isPlaying compares the stored times with the clock, so no per-frame update is
 * needed. The main clip has a single end time that a new Play replaces, while overlapping
 * one-shots each have their own.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qf {

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch);
    t.field("spatialBlend", &AudioSource::spatialBlend).field("dopplerLevel", &AudioSource::dopplerLevel);
    t.field("bypassEffects", &AudioSource::bypassEffects);
    t.field("bypassListenerEffects", &AudioSource::bypassListenerEffects);
    t.field("bypassReverbZones", &AudioSource::bypassReverbZones);
    t.field("maxDistance", &AudioSource::maxDistance).field("rolloffMode", &AudioSource::rolloffMode);
    t.field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
    t.field("category", &AudioSource::category);
    t.handler("Play", &AudioSource::Play);
    // Both overloads share one handler name; the casts tell the compiler which is meant.
    t.handler("PlayOneShot",
              static_cast<void (AudioSource::*)(const AudioClipRef&)>(&AudioSource::PlayOneShot));
    t.handler("PlayOneShot",
              static_cast<void (AudioSource::*)(const AudioClipRef&, float)>(&AudioSource::PlayOneShot));
    t.handler("Stop", &AudioSource::Stop);
}

bool AudioSource::sounding(double end) const {
    // The same tolerance as waits and delayed calls: a clip ends on the frame that reaches its end.
    return engine().clock().time() < end - 1e-9;
}

// The pitch is taken as it is now, so changing it later does not move the end. A 3 second clip at
// pitch 1.5, or -1.5, ends after 2 seconds. At pitch 0 it never ends, unless its length is 0.
double AudioSource::endOf(const AudioClipRef& played) {
    const double length = engine().service<AudioSystem>().clip(played).length;
    const double speed = std::fabs(pitch);
    if (speed == 0.0f)
        return length > 0.0 ? std::numeric_limits<double>::infinity() : engine().clock().time();
    return engine().clock().time() + length / speed;
}

void AudioSource::record(const AudioClipRef& played, bool oneShot, float volumeScale) {
    // A negative scale, or one that is not a number, counts as silence.
    const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
    auto& audio = engine().service<AudioSystem>();
    object().pathInto(pathScratch_); // where it is now: a carried item is elsewhere when thrown
    audio.recordPlay({played.path, &object(), pathScratch_, engine().clock().time(), oneShot,
                      std::min(1.0f, volume * scale), category});
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    clipEnd_ = endOf(clip);
    record(clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot) {
    PlayOneShot(oneShot, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (oneShot.empty()) return;
    // Drops the one-shots that have ended, so the list does not keep growing while a source fires
    // again and again.
    std::erase_if(oneShotEnds_, [this](double end) { return !sounding(end); });
    oneShotEnds_.push_back(endOf(oneShot));
    record(oneShot, true, volumeScale);
}

void AudioSource::Stop() {
    // clipEnd_ may keep its old value, because isPlaying looks at playing_ first.
    playing_ = false;
    oneShotEnds_.clear();
}

bool AudioSource::isPlaying() const {
    // playing_ stays set after the clip runs out, so the end time decides, except for a loop,
    // which lasts until Stop.
    if (playing_ && (loop || sounding(clipEnd_))) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(),
                       [this](double end) { return sounding(end); });
}

void AudioSource::onEnable() {
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    Stop();
}

} // namespace qf
