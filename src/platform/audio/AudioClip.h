#pragma once
// AudioClip: what the engine knows of one sound file: its path below the assets folder and its
// length, read from the header of a WAV file. Clips are loaded on first use and cached by path by
// the audio service (engine.service<AudioSystem>().clip(ref)); a clip that could not be read has an error and
// a length of 0, so a source playing it ends at once.
//
//   const AudioClip& step = engine.service<AudioSystem>().clip({"audio/step.wav"});
//   if (!step.ok()) ...; // the error was already logged once, naming the file

#include <filesystem>
#include <string>

namespace qf {

struct AudioClip {
    std::string path;    ///< below the assets folder, as the AudioClipRef names it
    double length = 0.0; ///< seconds at pitch 1; 0 when the file could not be read
    int sampleRate = 0;  ///< frames per second
    int channels = 0;
    int bitsPerSample = 0;
    std::string error; ///< why the file could not be read; empty when it was

    bool ok() const { return error.empty(); }
};

/// Reads the header of the WAV file `file` (PCM, float, A-law or mu-law samples) into a clip
/// named `clipPath`. Only the header is read; the samples are left on disk.
AudioClip readWavClip(const std::filesystem::path& file, std::string clipPath);

} // namespace qf
