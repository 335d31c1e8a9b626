/*
 * Turns a package's bytes into named entries and back, working wholly in memory. readPackage hands
 * the bytes to a Reader, whose read() runs the steps in order: header() finds the manifest text
 * and where the data starts, manifest() turns that text into a list with entry() checking each
 * item, and a last loop cuts the data by the listed sizes. Each step returns either its value or a
 * PackageError, and the first error ends the read, so a caller never gets a partly filled package.
 * writePackage lays out the same format from contents already in memory.
 */
#include "platform/packages/PackageFile.h"

#include "platform/core/FieldCodec.h"
#include "platform/packages/Sha256.h"

#include <charconv>
#include <set>

namespace qf {

namespace {

using PackageRead = std::variant<PackageContents, PackageError>;

// The ranges are spelled out so that the answer does not depend on the locale. '/' and ' ' are
// left out on purpose: entryPathProblem splits at slashes before it tests characters, and
// packageNameProblem admits the space itself.
bool plainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

struct ManifestEntry {
    std::string path;
    std::size_t size = 0;
    std::string sha256;
};

// Holds a view and a reference, not copies, so the bytes and the file name must outlive it;
// readPackage uses it only within one call.
struct Reader {
    std::string_view bytes;
    const std::string& file;

    PackageError fail(std::string entry, std::string reason) const {
        return PackageError{file, std::move(entry), std::move(reason)};
    }

    /// The manifest's text and where the entries begin, or the header's problem.
    std::variant<std::string_view, PackageError> header(std::size_t& dataStart) const {
        if (bytes.size() > maxPackageBytes)
            return fail("", "larger than " + std::to_string(maxPackageBytes) + " bytes");
        if (!bytes.starts_with(packageMagic)) return fail("", "not a package (no \"QFPK 1\" header line)");
        // The magic includes its newline, so this is the first digit of the length. With "812" as
        // the length line, lineStart is 7, lineEnd is 10, the manifest begins at 11 and dataStart
        // becomes 823.
        const std::size_t lineStart = packageMagic.size();
        const std::size_t lineEnd = bytes.find('\n', lineStart);
        // The npos test comes first because the subtraction after it means nothing without a
        // newline. Eight characters leave room for the largest length allowed, 1048576, which has
        // seven.
        if (lineEnd == std::string_view::npos || lineEnd == lineStart || lineEnd - lineStart > 8)
            return fail("", "the manifest length line is missing or too long");
        std::size_t length = 0;
        const char* first = bytes.data() + lineStart;
        const char* last = bytes.data() + lineEnd;
        auto [end, ec] = std::from_chars(first, last, length);
        // from_chars stops at the first character that is not a digit, so comparing end with last
        // refuses a line such as "812x" or one ending in a carriage return.
        if (ec != std::errc() || end != last) return fail("", "the manifest length is not a whole number");
        if (length > maxManifestBytes) return fail("", "the manifest is larger than 1 MiB");
        // Compared with what is left after the newline, which cannot wrap because lineEnd is an
        // index inside bytes.
        if (length > bytes.size() - lineEnd - 1) return fail("", "cut short inside the manifest");
        dataStart = lineEnd + 1 + length;
        return bytes.substr(lineEnd + 1, length);
    }

    std::variant<ManifestEntry, PackageError> entry(const Json& json, std::size_t index) const {
        const std::string at = "manifest entry " + std::to_string(index);
        if (!json.is_object()) return fail(at, "expected an object");
        for (const auto& [key, value] : json.items())
            if (key != "path" && key != "size" && key != "sha256")
                return fail(at, "unknown key \"" + key + "\"");
        if (!json.contains("path") || !json["path"].is_string()) return fail(at, "\"path\" must be a text");
        ManifestEntry e;
        e.path = json["path"].get<std::string>();
        if (auto problem = entryPathProblem(e.path); !problem.empty()) return fail(e.path, problem);
        // The JSON parser stores whole numbers without a sign as unsigned, so -1, 812.0 and "812"
        // are all refused here.
        if (!json.contains("size") || !json["size"].is_number_unsigned())
            return fail(e.path, "\"size\" must be a whole number of 0 or more");
        const auto size = json["size"].get<std::uint64_t>();
        // Tested while still 64 bits wide, so the cast below cannot cut a huge value down to a
        // small one.
        if (size > maxPackageBytes) return fail(e.path, "\"size\" is larger than a package may be");
        e.size = static_cast<std::size_t>(size);
        // Lowercase matters: read() compares this text directly with the lowercase output of
        // sha256Hex.
        if (!json.contains("sha256") || !json["sha256"].is_string() ||
            !isSha256Hex(json["sha256"].get<std::string>()))
            return fail(e.path, "\"sha256\" must be 64 lowercase hex digits");
        e.sha256 = json["sha256"].get<std::string>();
        return e;
    }

    // Appends the checked items to `entries` in manifest order; the returned contents carry only
    // the name, and read() adds the bytes.
    PackageRead manifest(std::string_view text, std::vector<ManifestEntry>& entries) const {
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next line turns into a PackageError.
        Json json = Json::parse(text, nullptr, false);
        if (json.is_discarded()) return fail("", "the manifest is not valid JSON");
        if (!json.is_object()) return fail("", "the manifest must be a JSON object");
        for (const auto& [key, value] : json.items())
            if (key != "name" && key != "entries") return fail("", "unknown manifest key \"" + key + "\"");
        if (!json.contains("name") || !json["name"].is_string())
            return fail("", "the manifest has no \"name\" text");
        PackageContents contents;
        contents.name = json["name"].get<std::string>();
        if (auto problem = packageNameProblem(contents.name); !problem.empty()) return fail("", problem);
        if (!json.contains("entries") || !json["entries"].is_array())
            return fail("", "the manifest has no \"entries\" list");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < json["entries"].size(); ++i) {
            auto read = entry(json["entries"][i], i);
            if (auto* error = std::get_if<PackageError>(&read)) return *error;
            auto& e = std::get<ManifestEntry>(read);
            // insert reports false for a path already seen. A second entry of the same path could
            // never be reached, since find() returns the first match.
            if (!seen.insert(e.path).second) return fail(e.path, "listed twice");
            entries.push_back(std::move(e));
        }
        return contents;
    }

    PackageRead read() const {
        std::size_t dataStart = 0;
        auto head = header(dataStart);
        if (auto* error = std::get_if<PackageError>(&head)) return *error;
        std::vector<ManifestEntry> listed;
        PackageRead result = manifest(std::get<std::string_view>(head), listed);
        if (std::holds_alternative<PackageError>(result)) return result;
        // A reference into result, so the entries added below are part of what is returned at the
        // end.
        auto& contents = std::get<PackageContents>(result);
        std::size_t offset = dataStart;
        for (const ManifestEntry& e : listed) {
            // offset never passes the end, so the subtraction cannot wrap, whereas offset + e.size
            // could exceed the file. With 100 bytes left, a listed size of 101 fails and 100
            // passes.
            if (e.size > bytes.size() - offset)
                return fail(e.path, "cut short: " + std::to_string(e.size) + " bytes listed, " +
                                        std::to_string(bytes.size() - offset) + " left in the file");
            std::string_view data = bytes.substr(offset, e.size);
            if (sha256Hex(data) != e.sha256) return fail(e.path, "its SHA-256 does not match the manifest");
            // Copied out of the view, so the contents stay valid after the caller frees the input.
            contents.entries.push_back({e.path, std::string(data)});
            offset += e.size;
        }
        if (offset != bytes.size())
            return fail("", std::to_string(bytes.size() - offset) + " bytes after the last entry");
        return result;
    }
};

} // namespace

std::string PackageError::text() const {
    return entry.empty() ? file + ": " + reason : file + ": entry \"" + entry + "\": " + reason;
}

// The pointer leads into `entries`, so changing that vector can invalidate it; null means no such
// path.
const PackageEntry* PackageContents::find(std::string_view path) const {
    for (const auto& e : entries)
        if (e.path == path) return &e;
    return nullptr;
}

std::string entryPathProblem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.size() > 200) return "the path is longer than 200 characters";
    if (path.front() == '/') return "the path is absolute";
    std::size_t start = 0;
    // Using <= lets a trailing slash be caught: for "a/" the second pass starts at 2, the path's
    // size, and finds an empty step. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        if (step.empty()) return "the path has an empty step";
        if (step == "." || step == "..") return "the path has a \".\" or \"..\" step";
        for (char c : step)
            if (!plainCharacter(c)) return "the path may hold only letters, digits, '_', '-', '.' and '/'";
        start = end + 1;
    }
    return {};
}

std::string packageNameProblem(std::string_view name) {
    if (name.empty() || name.size() > 64) return "the package name must be 1 to 64 characters";
    for (char c : name)
        if (!plainCharacter(c) && c != ' ')
            return "the package name may hold only letters, digits, ' ', '_', '-', '.'";
    return {};
}

std::variant<PackageContents, PackageError> readPackage(std::string_view bytes, const std::string& file) {
    return Reader{bytes, file}.read();
}

std::string writePackage(const PackageContents& contents) {
    Json entries = Json::array();
    for (const auto& e : contents.entries)
        entries.push_back({{"path", e.path}, {"size", e.bytes.size()}, {"sha256", sha256Hex(e.bytes)}});
    Json manifest = {{"name", contents.name}, {"entries", entries}};
    // Serialised before the header is written, because the length line counts exactly these bytes.
    const std::string text = manifest.dump();
    std::string out(packageMagic);
    out += std::to_string(text.size()) + "\n" + text;
    // Must follow the manifest's order, since the reader finds each entry only by adding up the
    // sizes before it.
    for (const auto& e : contents.entries) out += e.bytes;
    return out;
}

} // namespace qf
