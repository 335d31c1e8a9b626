/*
 * Reads one regular file whole into memory, up to a size limit, and gives the reason as text in
 * the result when it cannot.
 */
#include "platform/core/TextFile.h"

#include <fstream>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {
std::string sizeText(std::size_t bytes) {
    // Only whole mebibytes are shortened: 16777216 gives "16 MiB", while 1572864 stays "1572864
    // bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}
} // namespace

TextFileRead readTextFile(const fs::path& path, std::size_t maxBytes) {
    TextFileRead read;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        read.error = cannotOpenFile;
    } else if (fs::is_directory(status)) {
        read.error = "is a folder, not a file";
    } else if (!fs::is_regular_file(status)) {
        read.error = "is not a regular file";
    }
    if (!read.error.empty()) return read;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.error = cannotOpenFile;
        return read;
    }
    // Read in chunks up to one byte past the limit: the size on disk may change while reading.
    char chunk[65536];
    // Holding exactly maxBytes still allows one more read, so a file of that size passes and one
    // byte more is refused.
    while (in && read.text.size() <= maxBytes) {
        in.read(chunk, sizeof chunk);
        read.text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // The short read at the end of a file sets only the eof and fail bits, so bad() is what tells
    // a real read error.
    if (in.bad()) {
        read.error = "cannot read the file";
    } else if (read.text.size() > maxBytes) {
        read.error = "the file is larger than the limit of " + sizeText(maxBytes);
    }
    if (!read.error.empty()) read.text.clear();
    return read;
}

} // namespace qf
