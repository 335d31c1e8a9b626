/*
 * Builds silent WAV files in memory and keeps a temporary folder to put them in. wavBytes fills
 * the format fields, wraps each part with chunk and adds the outer header last, when the size of
 * the body is known. The folder exists from construction to destruction, and write adds files to
 * it in between.
 */
#include "AudioTestFiles.h"

#include <fstream>
#include <random>

namespace qf::test {

namespace {

// Least significant byte first, as WAV files need on any machine: 8000 is 0x1F40 and is written 40
// 1F 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The size field leaves out the pad byte: "abc" is written with size 3 and takes 4 bytes. The id
// must have four characters.
void chunk(std::string& out, const char* id, const std::string& body) {
    out.append(id, 4);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');
}

} // namespace

std::string wavBytes(const WavShape& shape) {
    const auto blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bits / 8);
    std::string format;
    put16(format, shape.format);
    put16(format, static_cast<std::uint16_t>(shape.channels));
    put32(format, static_cast<std::uint32_t>(shape.sampleRate));
    put32(format, static_cast<std::uint32_t>(shape.sampleRate) * blockAlign);
    put16(format, blockAlign);
    put16(format, static_cast<std::uint16_t>(shape.bits));
    // Brings the format chunk from 16 bytes to the 40 of the extensible form.
    if (shape.format == 0xFFFE) format.append(24, '\0'); // extension size, valid bits, mask, sub-format
    const auto frames = static_cast<std::size_t>(shape.seconds * shape.sampleRate + 0.5);
    std::string body = "WAVE";
    if (shape.oddChunkFirst) chunk(body, "LIST", "abc");
    chunk(body, "fmt ", format);
    chunk(body, "data", std::string(frames * blockAlign, '\0'));
    std::string out = "RIFF";
    put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    // Cut only after the sizes are written, so the headers still claim the full length. The cut
    // must not exceed the file's size.
    out.resize(out.size() - static_cast<std::size_t>(shape.truncate));
    return out;
}

AudioTestFolder::AudioTestFolder() {
    // Two random numbers in the name keep test processes that run at once out of each other's
    // folders.
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("qf-audio-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
}

AudioTestFolder::~AudioTestFolder() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void AudioTestFolder::write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace qf::test
