/*
 * Works out a WAV file's sample rate, channels and length from its chunk headers, without loading
 * samples. readWavClip checks the RIFF header, readChunks walks the chunks as far as the data, and
 * checkFormat vets the numbers before the length is divided by them. The helpers return a reason
 * as text, empty for success, and a reason ends up in a clip that holds only its path and error.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace qf {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatALaw = 6;
constexpr std::uint16_t formatMuLaw = 7;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Put together byte by byte, so the host's byte order and alignment don't matter: 44 AC 00 00 in
// hex gives 44100. The casts come before the shifts because a high byte shifted by 24 would not
// fit a signed int.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The zero defaults are values that checkFormat turns down.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0; ///< bytes per frame
    std::uint16_t bits = 0;
};

bool knownFormat(std::uint16_t tag) {
    return tag == formatPcm || tag == formatFloat || tag == formatALaw || tag == formatMuLaw ||
           tag == formatExtensible;
}

/// Walks the RIFF chunks after the 12-byte header; fills `format` and `dataBytes`, or says why not.
std::string readChunks(std::ifstream& in, std::uintmax_t fileSize, Format& format, std::uint64_t& dataBytes) {
    bool haveFormat = false;
    // 64 bits wide, so adding a 32-bit chunk size to the offset cannot wrap round.
    std::uint64_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail ends the walk without an
    // error of its own.
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        // Seeks every time, since the previous chunk's body was read in part or not at all.
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return "cannot read a chunk header";
        const std::string id(reinterpret_cast<const char*>(head.data()), 4);
        const std::uint64_t size = le32(head.data() + 4);
        const std::uint64_t body = at + 8;
        if (body + size > fileSize) return "chunk \"" + id + "\" runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16) return "the format chunk is too short";
            std::array<unsigned char, 16> f{};
            if (!in.read(reinterpret_cast<char*>(f.data()), f.size())) return "cannot read the format chunk";
            // Bytes 8 to 11, the average byte rate, are skipped because the length does not need
            // them.
            format = {le16(&f[0]), le16(&f[2]), le32(&f[4]), le16(&f[12]), le16(&f[14])};
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "the data chunk comes before the format chunk";
            dataBytes = size;
            // Stops at the first data chunk, so later chunks are neither read nor checked.
            return {};
        }
        // A 5-byte chunk at offset 36 puts the next one at 36 + 8 + 5 + 1 = 50.
        at = body + size + (size & 1u); // chunks are padded to an even length
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

std::string checkFormat(const Format& f) {
    if (!knownFormat(f.tag))
        return "unsupported sample format " + std::to_string(f.tag) + " (PCM or float expected)";
    // readWavClip divides by the frame size and the rate, so zeros must be stopped here.
    if (f.channels == 0 || f.sampleRate == 0 || f.blockAlign == 0)
        return "the format chunk gives no channels, rate or frame size";
    return {};
}

AudioClip failed(std::string clipPath, std::string why) {
    AudioClip clip;
    clip.path = std::move(clipPath);
    clip.error = std::move(why);
    return clip;
}

} // namespace

AudioClip readWavClip(const std::filesystem::path& file, std::string clipPath) {
    std::error_code ec;
    // The error_code overload reports a missing file through `ec` instead of throwing.
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return failed(std::move(clipPath), "cannot read " + file.string() + ": " + ec.message());
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in || !in.read(reinterpret_cast<char*>(riff.data()), riff.size()))
        return failed(std::move(clipPath), file.string() + " is too short for a WAV file");
    if (std::string(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE")
        return failed(std::move(clipPath), file.string() + " is not a WAV file (no RIFF/WAVE header)");
    Format format;
    std::uint64_t dataBytes = 0;
    std::string why = readChunks(in, fileSize, format, dataBytes);
    if (why.empty()) why = checkFormat(format);
    if (!why.empty()) return failed(std::move(clipPath), file.string() + ": " + why);
    AudioClip clip;
    clip.path = std::move(clipPath);
    clip.sampleRate = static_cast<int>(format.sampleRate);
    clip.channels = format.channels;
    clip.bitsPerSample = format.bits;
    // The integer division drops an incomplete last frame: 176403 bytes at 4 per frame make 44100
    // frames, which is 1 second at 44100 Hz.
    clip.length = static_cast<double>(dataBytes / format.blockAlign) / format.sampleRate;
    return clip;
}

} // namespace qf
