/*
 * Gathers a folder into a PackageContents, tries it on a real engine and writes it out only if
 * nothing was wrong. The name is settled first and ends the run if bad; after that, problems from
 * reading files, loading the project, loading the package and looking for assets collect in one
 * error list. The output is built and written only while that list is empty, so one run can report
 * many problems. Exit codes are 0 for written, 1 for a failed pack and 2 for a wrong command line.
 */
#include "app/PackVerb.h"

#include "app/AssetFileCheck.h"
#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "platform/core/Engine.h"
#include "platform/packages/LoadedPackage.h"
#include "platform/packages/PackageFile.h"
#include "platform/packages/Sha256.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

constexpr const char* packSourceFile = "package.json";

// Binary mode keeps the bytes as they are on disk. Nothing comes back only when the file cannot be
// opened; an empty file gives an empty string.
std::optional<std::string> readPackSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The package's name from DIR/package.json, or the problem.
std::variant<std::string, std::string> packageName(const fs::path& dir) {
    const fs::path path = dir / packSourceFile;
    auto parsed = readJsonFile(path, path.string());
    // Both alternatives of the result are strings, so the index tells them apart: 0 holds the
    // name, 1 the problem. That is why the values are built with in_place_index.
    if (auto* error = std::get_if<SceneError>(&parsed))
        return std::variant<std::string, std::string>(std::in_place_index<1>, error->text());
    const Json& json = std::get<Json>(parsed);
    auto fail = [&](const std::string& reason) {
        return std::variant<std::string, std::string>(std::in_place_index<1>, path.string() + ": " + reason);
    };
    // The object test comes first because the key loop and the lookup below rely on it.
    if (!json.is_object()) return fail("expected an object {\"name\": ...}");
    for (const auto& [key, value] : json.items())
        if (key != "name") return fail("unknown key \"" + key + "\"");
    if (!json.contains("name") || !json["name"].is_string()) return fail("\"name\" must be a text");
    const std::string name = json["name"].get<std::string>();
    if (auto problem = packageNameProblem(name); !problem.empty()) return fail(problem);
    return std::variant<std::string, std::string>(std::in_place_index<0>, name);
}

/// Every file below DIR but package.json, by relative path in name order; problems go to `errors`.
std::vector<PackageEntry> collectEntries(const fs::path& dir, std::vector<std::string>& errors) {
    std::vector<PackageEntry> entries;
    std::error_code ec;
    // The error_code overloads report a failed walk through ec instead of throwing; the loop then
    // ends and the message is added after it.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Directories are still descended into, but get no entry themselves, so an empty one
        // leaves no trace in the package.
        if (it->is_directory(ec)) continue;
        // Forward slashes on each platform, which the "scenes/" test in checkAssets depends on.
        const std::string path = it->path().lexically_relative(dir).generic_string();
        // Only the top-level file matches; sub/package.json is packed like other files.
        if (path == packSourceFile) continue;
        if (!it->is_regular_file(ec)) {
            errors.push_back((dir / path).string() + ": not a regular file");
            continue;
        }
        if (auto problem = entryPathProblem(path); !problem.empty()) {
            errors.push_back((dir / path).string() + ": " + problem);
            continue;
        }
        auto bytes = readPackSource(it->path());
        if (!bytes) {
            errors.push_back((dir / path).string() + ": cannot be read");
            continue;
        }
        entries.push_back({path, std::move(*bytes)});
    }
    if (ec) errors.push_back(dir.string() + ": " + ec.message());
    // Directory iteration has no fixed order; sorting makes the entry order depend on the paths
    // alone.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return entries;
}

/// The asset files the package's templates and scenes name and the assets folder lacks.
void checkAssets(Engine& engine, const PackageContents& contents, const fs::path& dir, const fs::path& assets,
                 std::vector<std::string>& errors) {
    for (const PackageEntry& entry : contents.entries) {
        const bool content = entry.path == LoadedPackage::templatesEntry ||
                             (entry.path.starts_with("scenes/") && entry.path.ends_with(".json"));
        if (!content) continue;
        // An entry that does not parse is passed over here and adds no error of its own.
        auto parsed = parseJsonText(entry.bytes, entry.path);
        if (const Json* json = std::get_if<Json>(&parsed))
            for (const auto& e :
                 missingAssetFiles(*json, (dir / entry.path).string(), engine.types(), assets))
                errors.push_back(e.text());
    }
}

// Writes beside the target and renames at the end, so a failed write leaves an existing target as
// it was. The suffix is appended to the whole name: out.bin becomes out.bin.part.
bool writeWhole(const fs::path& out, const std::string& bytes, std::string& problem) {
    fs::path part = out;
    part += ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open or write stays failed, so this one test covers opening,
        // writing and flushing. The enclosing block closes the file before the rename.
        if (!file.flush()) {
            problem = "cannot write " + part.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, out, ec);
    if (ec) {
        fs::remove(part, ec);
        problem = "cannot write " + out.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

int runPack(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    OptionParser parser(
        "quietfoot pack [OPTIONS] DIR OUT",
        "Bundles the content-package folder DIR into the package file OUT (docs/packages.md).");
    addCommonOptions(parser, common, true);
    std::vector<std::string> operands;
    auto parsed = parser.parse(args, operands);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error || operands.size() != 2) {
        err << "pack: "
            << (parsed.outcome == OptionParser::Outcome::Error ? parsed.error : "expected DIR and OUT")
            << "\n"
            << parser.shortUsage();
        return 2;
    }
    if (auto problem = locateAssets(common, programFolder())) {
        err << "pack: " << *problem << "\n";
        return 1;
    }
    const fs::path dir = operands[0];
    const fs::path target = operands[1];
    auto name = packageName(dir);
    // The index is tested because the two alternatives have the same type and std::get_if by type
    // would not compile.
    if (name.index() == 1) {
        err << "pack: " << std::get<1>(name) << "\n";
        return 1;
    }
    std::vector<std::string> errors;
    PackageContents contents{std::get<0>(name), collectEntries(dir, errors)};
    auto engine = makeEngine(common, false);
    if (auto error = engine->service<SceneManager>().loadProject()) errors.push_back(error->text());
    // The package is loaded only as a trial, and the result is dropped at the end of the block.
    // The asset check runs even when that load failed, so both kinds of problem are told together.
    if (errors.empty()) {
        auto loaded = LoadedPackage::load(*engine, contents, dir.string());
        if (auto* error = std::get_if<PackageError>(&loaded)) errors.push_back(error->text());
        checkAssets(*engine, contents, dir, common.assetsDir, errors);
    }
    std::string problem;
    const std::string bytes = errors.empty() ? writePackage(contents) : std::string();
    if (errors.empty() && !writeWhole(target, bytes, problem)) errors.push_back(problem);
    if (!errors.empty()) {
        for (const auto& e : errors) err << "pack: " << e << "\n";
        return 1;
    }
    // Size and hash come from the bytes in memory that were just written, not from reading the
    // file back.
    out << "pack: wrote " << target.string() << " (\"" << contents.name << "\", " << contents.entries.size()
        << " entries, " << bytes.size() << " bytes, sha256 " << sha256Hex(bytes) << ")\n";
    return 0;
}

} // namespace qf
