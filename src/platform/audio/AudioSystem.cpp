/*
 * Loads each clip on first request and caches it by path, failures included, so a broken path is
 * tried and logged once. Plays go into a bounded list. recordPlay swaps the caller's texts for
 * interned copies, appends, and past the capacity drops the older half, counting what it dropped
 * so that readers' cursors keep their meaning.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/AssetPath.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace qf {

AudioSystem::AudioSystem(std::filesystem::path assetsDir, Log& log)
    : assetsDir_(std::move(assetsDir)), log_(log) {}

const AudioClip& AudioSystem::clip(const AudioClipRef& ref) {
    if (auto it = clips_.find(ref.path); it != clips_.end()) return it->second;
    AudioClip loaded = load(ref.path);
    if (!loaded.ok()) log_.error("audio: clip \"" + ref.path + "\": " + loaded.error);
    return clips_.emplace(ref.path, std::move(loaded)).first->second;
}

AudioClip AudioSystem::load(const std::string& path) const {
    AssetFile file = resolveAssetPath(assetsDir_, path);
    if (!file.error.empty()) {
        AudioClip clip;
        clip.path = path;
        clip.error = file.error;
        return clip;
    }
    return readWavClip(file.file, path);
}

void AudioSystem::setCapacity(std::size_t capacity) {
    capacity_ = capacity;
    if (plays_.capacity() != 0) plays_.reserve(capacity_ + 1);
}

std::string_view AudioSystem::intern(std::string_view text) {
    auto it = texts_.find(text);
    if (it == texts_.end()) it = texts_.emplace(text).first;
    return *it;
}

void AudioSystem::recordPlay(AudioPlay play) {
    play.clip = intern(play.clip);
    play.sourcePath = intern(play.sourcePath);
    if (plays_.capacity() == 0) plays_.reserve(capacity_ + 1);
    plays_.push_back(play);
    // With capacity 4 the fifth play drops 2 and keeps 3; the one extra slot reserved lets it be
    // appended first without reallocating.
    if (plays_.size() > capacity_) {
        const std::size_t drop = plays_.size() / 2;
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
}

std::span<const AudioPlay> AudioSystem::playsSince(std::size_t cursor) const {
    // With 8 dropped, cursor 10 starts at index 2; a cursor of 8 or less starts at 0, and one past
    // the end gives an empty span.
    const std::size_t first = cursor > dropped_ ? cursor - dropped_ : 0;
    return std::span<const AudioPlay>(plays_).subspan(std::min(first, plays_.size()));
}

} // namespace qf
