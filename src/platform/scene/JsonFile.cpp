#include "platform/scene/JsonFile.h"

#include <fstream>
#include <sstream>

namespace qf {

TextPosition positionOfOffset(std::string_view text, std::size_t offset) {
    TextPosition at;
    const std::size_t end = offset < text.size() ? offset : text.size();
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            lineStart = i + 1;
        }
    }
    at.column = end - lineStart + 1;
    return at;
}

namespace {

/// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix,
/// whose position counts differently from ours.
std::string parseMessage(const std::string& what) {
    auto column = what.find("column ");
    auto colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

} // namespace

std::variant<Json, SceneError> parseJsonText(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // e.byte counts the bytes read, the offending one included.
        TextPosition at = positionOfOffset(text, e.byte > 0 ? e.byte - 1 : 0);
        return SceneError{file, "",
                          "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " +
                              parseMessage(e.what())};
    }
}

std::variant<Json, SceneError> readJsonFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return SceneError{file, "", "cannot open the file"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return SceneError{file, "", "cannot read the file"};
    return parseJsonText(text.str(), file);
}

} // namespace qf
