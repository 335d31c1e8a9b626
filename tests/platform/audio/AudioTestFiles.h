#pragma once
// An assets folder of its own for audio tests, removed at the end, and WAV files written to order.
//
//   AudioTestFolder assets;
//   assets.write("audio/step.wav", wavBytes({.seconds = 0.5}));
//   GameEngine engine({.assetsDir = assets.path(), .echoLog = false});

#include <cstdint>
#include <filesystem>
#include <string>

namespace qf::test {

struct WavShape {
    double seconds = 1.0;
    int sampleRate = 8000;
    int channels = 1;
    int bits = 16;
    std::uint16_t format = 1; ///< 1 PCM, 3 float, 0xFFFE extensible
    /// An odd-sized chunk before the format chunk (its pad byte must be skipped).
    bool oddChunkFirst = false;
    /// Bytes cut from the end of the file, leaving the data chunk shorter than it says.
    int truncate = 0;
};

std::string wavBytes(const WavShape& shape);

class AudioTestFolder {
public:
    AudioTestFolder();
    ~AudioTestFolder();
    AudioTestFolder(const AudioTestFolder&) = delete;
    AudioTestFolder& operator=(const AudioTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

} // namespace qf::test
