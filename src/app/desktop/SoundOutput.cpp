/*
 * Plays recorded sounds through an SDL device by mixing clips into stereo floats. Two threads meet
 * here: the game thread calls update() once a frame to start, refresh and remove voices, while
 * SDL's audio thread calls mix() through the callback and advances their cursors. The device lock
 * guards what they share, the voices and the counts. Tracks hold the game-side facts about each
 * voice and stay in step with the voices by index, so both lists must grow and shrink together.
 */
#include "app/desktop/SoundOutput.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qf {

namespace {

// The final 0 allows no changes to the format, so SDL converts for the hardware and mix() can rely
// on stereo floats. A buffer of 1024 frames at 48000 Hz lasts about 21 ms.
SDL_AudioDeviceID openDevice(SDL_AudioSpec& have, SoundOutput* self, SDL_AudioCallback callback) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = self;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

// The source that made a play: the one of its object whose clip it is, else its first one.
AudioSource* sourceOf(const AudioPlay& play) {
    SceneObject* object = play.source.get();
    if (!object) return nullptr;
    AudioSource* first = nullptr;
    for (const auto& c : object->components()) {
        auto* source = dynamic_cast<AudioSource*>(c.get());
        if (!source) continue;
        if (!first) first = source;
        // A one-shot never matches by clip here, so it takes the object's first source.
        if (!play.oneShot && source->clip.path == play.clip) return source;
    }
    return first;
}

constexpr double stopGrace = 0.05; ///< seconds

std::optional<Listener> listenerOf(Engine& engine) {
    SceneObject* camera = engine.mainCamera();
    if (!camera) return std::nullopt;
    return Listener{camera->node().position(), camera->node().right()};
}

} // namespace

std::unique_ptr<SoundOutput> SoundOutput::open(const std::filesystem::path& assetsDir, Log& log) {
    // The object lives on the heap because its address goes to SDL as the callback's user data and
    // must not change.
    std::unique_ptr<SoundOutput> out(new SoundOutput(assetsDir, log));
    SDL_AudioSpec have{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) out->device_ = openDevice(have, out.get(), callback);
    if (!out->device_) {
        log.debug(std::string("sound: no sound device (") + SDL_GetError() + "); using the dummy driver");
        // SDL chooses its driver when the subsystem starts, so it is shut down before the variable
        // is set and then started again. The error text is read first, while it still describes
        // the failed attempt.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) out->device_ = openDevice(have, out.get(), callback);
    }
    if (!out->device_) {
        log.warning(std::string("sound: no audio output at all: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->deviceRate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver ? driver : "unknown";
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SoundOutput::~SoundOutput() {
    // Closing the device stops the callback, which must happen before the voices it reads are
    // destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundOutput::Counts SoundOutput::counts() const {
    SDL_LockAudioDevice(device_);
    Counts c = counts_;
    SDL_UnlockAudioDevice(device_);
    return c;
}

// A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
void SoundOutput::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SoundOutput*>(self)->mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}

// Runs on the audio thread with the device lock held by SDL. Voices are added onto silence, and
// one that finishes is just marked done; update() removes it later.
void SoundOutput::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        if (v.done || !v.clip) continue;
        const Clip& c = *v.clip;
        const std::size_t length = c.frames();
        const auto channels = static_cast<std::size_t>(c.channels);
        for (int f = 0; f < frames && !v.done; ++f) {
            if (v.cursor >= static_cast<double>(length)) {
                // The empty-clip test also keeps fmod from dividing by zero.
                if (!v.loop || length == 0) {
                    v.done = true;
                    break;
                }
                // The overshoot is kept so a loop stays in time: with 100 frames, a cursor at
                // 100.5 goes on from 0.5.
                v.cursor = std::fmod(v.cursor, static_cast<double>(length));
            }
            // Blends neighbouring frames: a cursor of 2.25 takes three quarters of frame 2 and a
            // quarter of frame 3. Past the last frame a loop blends into frame 0, and other voices
            // hold the last frame.
            auto i = static_cast<std::size_t>(v.cursor);
            auto t = static_cast<float>(v.cursor - static_cast<double>(i));
            std::size_t next = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            // Clamping the channel sends a mono clip to both ears; channels beyond the second are
            // not heard.
            auto at = [&](std::size_t frame, std::size_t ch) {
                return c.samples[frame * channels + std::min(ch, channels - 1)];
            };
            float left = at(i, 0) + (at(next, 0) - at(i, 0)) * t;
            float right = at(i, 1) + (at(next, 1) - at(i, 1)) * t;
            out[2 * f] += left * v.ears.left;
            out[2 * f + 1] += right * v.ears.right;
            v.cursor += v.step;
        }
    }
    for (int s = 0; s < frames * 2; ++s) {
        // The peak is taken before clamping, so it can show how far the mix went over 1.
        counts_.peak = std::max(counts_.peak, std::fabs(out[s]));
        out[s] = std::clamp(out[s], -1.0f, 1.0f);
    }
    counts_.framesMixed += static_cast<std::uint64_t>(frames);
}

std::shared_ptr<const SoundOutput::Clip> SoundOutput::clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<Clip> made;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const AssetFile asset = resolveAssetPath(assetsDir_, std::string(path));
    const std::string file = asset.file.string();
    if (asset.error.empty() && SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        SDL_AudioCVT cvt{};
        // Only the sample format changes; channel count and rate stay the clip's own, as mix()
        // handles both through its channel clamp and step.
        if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                              format.channels, format.freq) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest stage, len_mult
            // times the input.
            std::vector<Uint8> work(static_cast<std::size_t>(length) *
                                    static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
            std::copy_n(buffer, length, work.data());
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                made = std::make_shared<Clip>();
                made->channels = std::max<int>(format.channels, 1);
                made->rate = format.freq;
                const auto converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
                made->samples.resize(converted / sizeof(float));
                std::memcpy(made->samples.data(), work.data(), made->samples.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(buffer);
    }
    // The audio service already logged clips it cannot read; a file SDL cannot decode is new news.
    if (!made) log_.warning("sound: cannot play \"" + std::string(path) + "\": " + SDL_GetError());
    // A failed clip is stored as null, so it is neither read nor warned about again.
    clips_.emplace(path, made);
    return made;
}

// Called with the device locked, because it changes the voices; update() has already loaded the
// clip, so the lookup here doesn't touch the disk.
void SoundOutput::start(const AudioPlay& play, const Hearing& hearing) {
    auto data = clip(play.clip);
    if (!data) return;
    AudioSource* source = sourceOf(play);
    Track track{play.source, source, play.oneShot, {}, play.volume};
    if (SceneObject* o = play.source.get()) track.position = o->node().position();
    if (!play.oneShot && source) {
        // Play starts the clip over: the earlier play of this source's clip ends.
        for (std::size_t i = 0; i < tracks_.size(); ++i)
            if (!tracks_[i].oneShot && tracks_[i].source.get() == source) voices_[i].done = true;
    }
    Voice voice{data, 0.0, 1.0, {}, source && !play.oneShot && source->loop, false};
    refresh(voice, track, hearing);
    voices_.push_back(std::move(voice));
    tracks_.push_back(std::move(track));
    ++counts_.voicesStarted;
}

void SoundOutput::refresh(Voice& voice, Track& track, const Hearing& hearing) const {
    AudioSource* source = track.source.get();
    if (SceneObject* o = track.object.get()) track.position = o->node().position();
    if (!source) {
        if (voice.loop) voice.done = true; // a loop without its source would never end
        // A voice that doesn't loop plays on with its last step and ear gains.
        return;
    }
    // The game's clock ends a clip up to a frame before the device does: only a stop that leaves
    // more than that unplayed is the game's Stop rather than the clip's own end.
    const double left = (static_cast<double>(voice.clip->frames()) - voice.cursor) /
                        std::max(voice.step, 1e-9) / static_cast<double>(deviceRate_);
    // For example, 1000 frames left of a 22050 Hz clip at normal pitch last about 0.045 s, under
    // the grace, so the voice finishes by itself.
    if (!source->isPlaying() && (voice.loop || left > stopGrace)) voice.done = true;
    float pitch = std::fabs(source->pitch);
    // A 22050 Hz clip at pitch 1 on a 48000 Hz device advances about 0.46 clip frames per device
    // frame.
    voice.step = pitch * static_cast<double>(voice.clip->rate) / static_cast<double>(deviceRate_);
    // A one-shot keeps the volume it started with; the source's own clip follows its volume live.
    const float volume = track.oneShot ? track.volume : static_cast<float>(source->volume);
    voice.ears = voiceGains(shapeOf(*source, volume, hearing.gains), track.position, hearing.listener);
}

void SoundOutput::update(Engine& engine) {
    const AudioSystem& audio = engine.service<AudioSystem>();
    const Hearing hearing{listenerOf(engine), audio.gains()};
    // Files are read before the lock, so the mixing thread never waits on a disk.
    for (const AudioPlay& play : audio.playsSince(cursor_)) clip(play.clip);
    SDL_LockAudioDevice(device_);
    for (const AudioPlay& play : audio.playsSince(cursor_)) start(play, hearing);
    // The cursor moves after both loops, so they ask for plays from the same point.
    cursor_ = audio.playCount();
    for (std::size_t i = 0; i < voices_.size(); ++i) refresh(voices_[i], tracks_[i], hearing);
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        if (!voices_[i].done) continue;
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SDL_UnlockAudioDevice(device_);
}

} // namespace qf
