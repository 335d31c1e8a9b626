#pragma once
// AudioSystem: the engine's audio service (engine.service<AudioSystem>()). It loads clips from the assets
// folder on first use and keeps them by path, and it records every play a source starts: which clip, from
// which object, at what game time and volume. With no sound device (tests, `sim`, a headless `play`) that
// record is all there is; the desktop front end reads the same record to make the sound, at the gains
// (master, effects, voice) held here. Scenarios check it with `expect played` and `expect no-played`.
//
//   const AudioClip& clip = engine.service<AudioSystem>().clip(source.clip);
//   for (const AudioPlay& p : engine.service<AudioSystem>().playsSince(cursor)) ...

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGains.h"
#include "platform/core/Asset.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace qf {

class Log;
class SceneObject;

/// One play of a clip, as a source started it.
struct AudioPlay {
    std::string clip;        ///< the clip's path below the assets folder
    Ref<SceneObject> source; ///< the source's object; none once that object is gone
    std::string sourcePath;  ///< the source object's scene path when it played, for messages
    double time = 0.0;       ///< game time of the play, seconds
    bool oneShot = false;    ///< started by PlayOneShot rather than Play
    float volume = 1.0f;     ///< 0..1: the source's volume times the one-shot's scale, before the gains
    AudioCategory category = AudioCategory::Effects;
};

class AudioSystem : public EngineService {
public:
    AudioSystem(std::filesystem::path assetsDir, Log& log);

    /// The clip at `ref`'s path, read on first use. A path that is missing, leaves the assets
    /// folder or names a broken file logs one error line naming it and gives a clip of length 0.
    const AudioClip& clip(const AudioClipRef& ref);

    void recordPlay(AudioPlay play);
    /// Number of plays ever recorded; a reader keeps it as a cursor for "what is new".
    std::size_t playCount() const { return dropped_ + plays_.size(); }
    /// The plays recorded at or after `cursor` that are still kept.
    std::span<const AudioPlay> playsSince(std::size_t cursor) const;
    /// Plays kept at most; the oldest half is dropped past it so a long run stays bounded.
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }

    /// The player's loudness settings; all 1 until a setting changes them.
    const AudioGains& gains() const { return gains_; }
    void setGains(const AudioGains& gains) { gains_ = gains.clamped(); }

private:
    AudioClip load(const std::string& path) const;

    std::filesystem::path assetsDir_;
    Log& log_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::vector<AudioPlay> plays_;
    std::size_t capacity_ = 100000;
    std::size_t dropped_ = 0;
    AudioGains gains_;
};

} // namespace qf
