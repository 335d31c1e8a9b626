/*
 * Turns a JSON file into a map from clip path to caption, or into a list of errors.
 * readCaptionTable() resolves the path, reads the file and stops at the first failure;
 * parseCaptionTable() then checks every entry and carries on past bad ones, so one run reports
 * them all.
 */
#include "hud/CaptionTable.h"

#include "platform/core/AssetPath.h"
#include "platform/scene/JsonFile.h"

#include <variant>

namespace qf {

namespace {

/// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, which the mask finds; "é" is the two bytes C3 A9
    // and counts as one.
    for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

} // namespace

const std::string* CaptionTable::find(std::string_view clipPath) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto found = lines.find(clipPath);
    return found == lines.end() ? nullptr : &found->second;
}

CaptionTableRead parseCaptionTable(const Json& document, const std::string& file) {
    CaptionTableRead read;
    if (!document.is_object()) {
        read.errors.push_back({file, "", "captions: expected an object of clip paths to caption texts"});
        return read;
    }
    for (const auto& [clip, caption] : document.items()) {
        const std::string where = pointerStep(clip);
        if (!caption.is_string()) {
            read.errors.push_back({file, where, "captions: a caption is a text in quotes"});
            continue;
        }
        auto text = caption.get<std::string>();
        // Exactly 120 characters still pass.
        if (const std::size_t length = characters(text); length > CaptionTable::maxLength) {
            read.errors.push_back({file, where,
                                   "captions: " + std::to_string(length) +
                                       " characters; a caption holds at most " +
                                       std::to_string(CaptionTable::maxLength)});
            continue;
        }
        read.table.lines.emplace(clip, std::move(text));
    }
    // One bad entry drops the good ones too, so callers never get a partial table.
    if (!read.errors.empty()) read.table = {};
    return read;
}

CaptionTableRead readCaptionTable(const std::filesystem::path& assetsDir, const std::string& path) {
    AssetFile file = resolveAssetPath(assetsDir, path);
    if (!file.error.empty()) return {{}, {{path, "", "captions: " + file.error}}};
    auto parsed = readJsonFile(file.file, path);
    if (auto* error = std::get_if<SceneError>(&parsed)) return {{}, {*error}};
    return parseCaptionTable(std::get<Json>(parsed), path);
}

} // namespace qf
