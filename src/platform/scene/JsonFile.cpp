#include "platform/scene/JsonFile.h"

#include "platform/core/TextFile.h"

#include <optional>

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

/// The offset of the bracket that opens level `depth` + 1, for the message of a file nested too
/// deep (only asked after the parser saw that level, so the file is well-formed up to it).
std::size_t offsetOfDepth(std::string_view text, std::size_t depth) {
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) return i;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return text.size();
}

/// Builds the document as the library's own parser does, but stops at the depth limit and keeps
/// the first error as a value instead of throwing it.
class BoundedJsonSax {
public:
    explicit BoundedJsonSax(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        error_ = Error{position, token, e.id, e.what()};
        return false;
    }

    struct Error {
        std::size_t position = 0; ///< bytes read, the offending one included
        std::string token;
        int id = 0;
        std::string what;
    };
    const std::optional<Error>& error() const { return error_; }
    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        if (++depth_ <= maxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    std::optional<Error> error_;
};

SceneError errorAt(const std::string& file, std::string_view text, std::size_t offset,
                   const std::string& why) {
    TextPosition at = positionOfOffset(text, offset);
    return SceneError{
        file, "", "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + why};
}

constexpr int numberOverflowId = 406;

} // namespace

std::variant<Json, SceneError> parseJsonText(std::string_view text, const std::string& file) {
    Json out;
    BoundedJsonSax sax(out);
    if (Json::sax_parse(text.begin(), text.end(), &sax)) return out;
    if (sax.tooDeep()) {
        return errorAt(file, text, offsetOfDepth(text, maxJsonDepth),
                       "lists and objects nest deeper than " + std::to_string(maxJsonDepth) + " levels");
    }
    if (!sax.error()) return errorAt(file, text, 0, "not a JSON document"); // no handler refuses otherwise
    const auto& e = *sax.error();
    if (e.id == numberOverflowId) {
        const std::size_t start = e.position >= e.token.size() ? e.position - e.token.size() : 0;
        return errorAt(file, text, start,
                       "the number " + e.token + " is too large (beyond a double's range)");
    }
    return errorAt(file, text, e.position > 0 ? e.position - 1 : 0, parseMessage(e.what));
}

std::variant<Json, SceneError> readJsonFile(const std::filesystem::path& path, const std::string& file) {
    TextFileRead read = readTextFile(path);
    if (!read.error.empty()) return SceneError{file, "", read.error};
    return parseJsonText(read.text, file);
}

} // namespace qf
