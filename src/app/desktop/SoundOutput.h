#pragma once
// SoundOutput: makes the sound the game asks for. Once a frame it reads the plays the audio
// service recorded since the last frame (AudioSystem::playsSince), starts a voice for each, and
// keeps every voice's loudness in each ear up to date from its AudioSource (volume, pitch, spatial
// blend, roll-off and maximum distance, heard from the main camera) and the player's gains for the
// source's category (see VoiceMix.h). A voice ends
// at the end of its clip (unless looping), when its source stops or is switched off, or when its
// source starts its clip again; a one-shot whose object was destroyed plays to its end.
//
// The device is SDL's default output; when none opens (no sound card) it falls back to SDL's
// dummy driver, whose callback runs on without a device, so the game behaves the same either way.
// Clips are WAV files below the assets folder, converted to float once and kept.
//
//   auto sound = SoundOutput::open(log);     // none only when even the dummy driver fails
//   sound->update(engine);                   // once a frame, after runFrame

#include "app/frontend/VoiceMix.h"
#include "platform/core/Ref.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class AudioSource;
class Engine;
class Log;
class SceneObject;
struct AudioPlay;

class SoundOutput {
public:
    struct Counts {
        std::size_t voicesStarted = 0;
        std::uint64_t framesMixed = 0;
        float peak = 0.0f; ///< the loudest sample mixed, 0..1 and above when clipping
    };

    static std::unique_ptr<SoundOutput> open(const std::filesystem::path& assetsDir, Log& log);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void update(Engine& engine);
    Counts counts() const;
    const std::string& driver() const { return driver_; }

private:
    struct Clip {
        std::vector<float> samples; ///< interleaved
        int channels = 1;
        int rate = 22050;
        std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    };
    /// What the mixing thread reads; changed only with the device locked.
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double cursor = 0.0; ///< clip frames
        double step = 1.0;   ///< clip frames per device frame
        EarGains ears;
        bool loop = false;
        bool done = false;
    };
    /// What the game thread knows of a voice.
    struct Track {
        Ref<SceneObject> object;
        Ref<AudioSource> source;
        bool oneShot = false;
        glm::vec3 position{0.0f};
        float volume = 1.0f; ///< the volume the play started at (a one-shot keeps it)
    };

    /// Where and how loud the player hears this frame.
    struct Hearing {
        std::optional<Listener> listener;
        AudioGains gains;
    };

    SoundOutput(const std::filesystem::path& assetsDir, Log& log) : assetsDir_(assetsDir), log_(log) {}
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);
    std::shared_ptr<const Clip> clip(std::string_view path);
    void start(const AudioPlay& play, const Hearing& hearing);
    void refresh(Voice& voice, Track& track, const Hearing& hearing) const;

    std::filesystem::path assetsDir_;
    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    int deviceRate_ = 48000;
    std::string driver_;
    std::size_t cursor_ = 0;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::vector<Voice> voices_; ///< guarded by the device lock
    std::vector<Track> tracks_; ///< one per voice, same order
    Counts counts_;             ///< guarded by the device lock
};

} // namespace qf
