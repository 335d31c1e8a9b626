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
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Log;
class SceneObject;

/// One play of a clip, as a source started it. The texts are kept by the audio system for its
/// lifetime, so recording a play allocates nothing once a clip and a source have played before.
struct AudioPlay {
    std::string_view clip;       ///< the clip's path below the assets folder
    Ref<SceneObject> source;     ///< the source's object; none once that object is gone
    std::string_view sourcePath; ///< the source object's scene path when it first played, for messages
    double time = 0.0;           ///< game time of the play, seconds
    bool oneShot = false;        ///< started by PlayOneShot rather than Play
    float volume = 1.0f;         ///< 0..1: the source's volume times the one-shot's scale, before the gains
    AudioCategory category = AudioCategory::Effects;
};

class AudioSystem : public EngineService {
public:
    AudioSystem(std::filesystem::path assetsDir, Log& log);

    /// The clip at `ref`'s path, read on first use. A path that is missing, leaves the assets
    /// folder or names a broken file logs one error line naming it and gives a clip of length 0.
    const AudioClip& clip(const AudioClipRef& ref);

    /// `play`'s texts need not outlive the call: they are kept as intern() keeps them.
    void recordPlay(AudioPlay play);
    /// A lasting copy of `text`, made once per distinct text.
    std::string_view intern(std::string_view text);
    /// Number of plays ever recorded; a reader keeps it as a cursor for "what is new".
    std::size_t playCount() const { return dropped_ + plays_.size(); }
    /// The plays recorded at or after `cursor` that are still kept.
    std::span<const AudioPlay> playsSince(std::size_t cursor) const;
    /// Plays kept at most; the oldest half is dropped past it so a long run stays bounded. The
    /// room is taken at once, so recording never grows it.
    static constexpr std::size_t defaultCapacity = 16384;
    void setCapacity(std::size_t capacity);

    /// The player's loudness settings; all 1 until a setting changes them.
    const AudioGains& gains() const { return gains_; }
    void setGains(const AudioGains& gains) { gains_ = gains.clamped(); }

private:
    AudioClip load(const std::string& path) const;

    std::filesystem::path assetsDir_;
    Log& log_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::set<std::string, std::less<>> texts_;
    std::vector<AudioPlay> plays_;
    std::size_t capacity_ = defaultCapacity;
    std::size_t dropped_ = 0;
    AudioGains gains_;
};

} // namespace qf
