/*
 * Converts scenario words to JSON values, and compares and prints such values. wordsToJson handles
 * all the words of one value; it relies on takeValue, which takes a single value off the front and
 * reports through `used` how many words that took. The field kind decides how words are read, and
 * a conversion failed exactly when its error text is not empty. The comparisons allow a tolerance,
 * and the text functions produce what messages show.
 */
#include "app/scenario/ScenarioValues.h"

#include "app/TextValues.h"
#include "platform/math/FloatText.h"
#include "platform/math/Math.h"
#include "platform/scene/JsonFile.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

ValueConversion failed(std::string error) {
    return {Json(), std::move(error)};
}

// Quoting turns this off, so a text that begins with '[' or '{' can still be given as plain text.
bool isJsonWord(const ScenarioToken& w) {
    return !w.quoted && !w.text.empty() && (w.text.front() == '[' || w.text.front() == '{');
}

// A quoted "none" is not none, so something really called that can still be named.
bool isNone(const ScenarioToken& w) {
    return (!w.quoted && w.text == "none") || (w.quoted && w.text.empty());
}

std::string quotedWord(const ScenarioToken& w) {
    return "\"" + w.text + "\"";
}

// `count` numbers from the front of `words` (at least `least` of them).
ValueConversion takeNumbers(std::span<const ScenarioToken> words, std::size_t least, std::size_t count,
                            const std::string& typeName, std::size_t& used) {
    Json array = Json::array();
    // Stops without an error at the first word that is not a bare number. For a colour (least 3,
    // count 4), `1 0 0 red` takes three words and leaves `red` to the caller.
    for (used = 0; used < std::min(count, words.size()); ++used) {
        auto n = words[used].quoted ? std::nullopt : parseNumber(words[used].text);
        if (!n) break;
        array.push_back(*n);
    }
    if (used < least) {
        return failed(
            typeName + " needs " + std::to_string(least) + " numbers" +
            (used < words.size() ? ", got " + quotedWord(words[used]) : ", got " + std::to_string(used)));
    }
    return {array, ""};
}

ValueConversion scalar(const ValueType& type, const ScenarioToken& w) {
    switch (type.kind) {
    case FieldKind::Bool:
        if (auto b = parseBool(w.text); b && !w.quoted) return {*b, ""};
        return failed("expected true or false, got " + quotedWord(w));
    case FieldKind::Int:
        if (auto i = parseInteger(w.text); i && !w.quoted) return {*i, ""};
        return failed("expected a whole number, got " + quotedWord(w));
    case FieldKind::Float:
    case FieldKind::Double:
        if (auto n = parseNumber(w.text); n && !w.quoted) return {*n, ""};
        return failed("expected a number, got " + quotedWord(w));
    case FieldKind::String:
        return {w.text, ""};
    case FieldKind::Enum:
        // A bare whole number passes as a number; anything else passes as text and is not checked
        // against the enum's names here.
        if (auto i = parseInteger(w.text); i && !w.quoted) return {*i, ""};
        return {w.text, ""};
    case FieldKind::ObjectRef:
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef:
    case FieldKind::Asset:
        // The path or asset name is passed on as text; nothing is looked up here.
        return isNone(w) ? ValueConversion{nullptr, ""} : ValueConversion{w.text, ""};
    default:
        break;
    }
    // Any: the word's own kind.
    if (w.quoted) return {w.text, ""};
    // Whole numbers are tried before general ones, so `3` stays an integer in the JSON.
    if (auto b = parseBool(w.text)) return {*b, ""};
    if (auto i = parseInteger(w.text)) return {*i, ""};
    if (auto n = parseNumber(w.text)) return {*n, ""};
    if (w.text == "none") return {nullptr, ""};
    return {w.text, ""};
}

std::size_t vectorSize(FieldKind kind) {
    switch (kind) {
    case FieldKind::Vec2:
        return 2;
    case FieldKind::Vec3:
    // A rotation is written as three angles, not as the four parts of a quaternion.
    case FieldKind::Quat:
        return 3;
    case FieldKind::Vec4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

FieldKind kindOfTypeName(std::string_view name) {
    static const std::pair<std::string_view, FieldKind> names[] = {
        {"bool", FieldKind::Bool},     {"int", FieldKind::Int},
        {"float", FieldKind::Float},   {"double", FieldKind::Double},
        {"string", FieldKind::String}, {"vec2", FieldKind::Vec2},
        {"vec3", FieldKind::Vec3},     {"vec4", FieldKind::Vec4},
        {"rotation", FieldKind::Quat}, {"colour", FieldKind::Colour},
        {"asset", FieldKind::Asset},   {"object", FieldKind::ObjectRef},
        {"node", FieldKind::NodeRef},  {"component", FieldKind::ComponentRef},
        {"record", FieldKind::Record},
    };
    for (const auto& [text, kind] : names)
        if (name == text) return kind;
    if (name.starts_with("enum(")) return FieldKind::Enum;
    if (name.starts_with("list<")) return FieldKind::List;
    // An unknown name is no error: its values are read by the look of each word.
    return FieldKind::Any;
}

std::string listEntryTypeName(std::string_view typeName) {
    if (!typeName.starts_with("list<") || !typeName.ends_with(">")) return {};
    // Drops the 5 characters of "list<" and the final '>': "list<vec2>" has 10, so 4 are kept,
    // "vec2". Only the outer layer goes, so "list<list<int>>" gives "list<int>".
    return std::string(typeName.substr(5, typeName.size() - 6));
}

bool isReferenceKind(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::NodeRef || kind == FieldKind::ComponentRef;
}

ValueConversion takeValue(const ValueType& type, std::span<const ScenarioToken> words, std::size_t& used) {
    used = 0;
    if (words.empty()) return failed("missing a value of type " + type.typeName);
    const ScenarioToken& w = words.front();
    // A JSON word is accepted for every kind but String, where it stays text. Whether the parsed
    // value suits the type is not checked here.
    if (isJsonWord(w) && type.kind != FieldKind::String) {
        auto parsed = parseJsonText(w.text, "");
        if (auto* error = std::get_if<SceneError>(&parsed))
            return failed("not a JSON value: " + w.text + " (" + error->reason + ")");
        used = 1;
        return {std::get<Json>(std::move(parsed)), ""};
    }
    if (std::size_t n = vectorSize(type.kind)) return takeNumbers(words, n, n, type.typeName, used);
    if (type.kind == FieldKind::Colour) {
        if (w.text.starts_with("#")) {
            used = 1;
            return {w.text, ""};
        }
        // The fourth number is optional, so in a list of colours a number following three others
        // is taken as part of the same colour.
        return takeNumbers(words, 3, 4, type.typeName, used);
    }
    if (type.kind == FieldKind::List || type.kind == FieldKind::Record) {
        return failed("a " + type.typeName +
                      " value here is one JSON word without blanks, like [1,2] or {\"a\":1}");
    }
    used = 1;
    return scalar(type, w);
}

ValueConversion wordsToJson(const ValueType& type, std::span<const ScenarioToken> words) {
    // A single JSON word is the whole list; otherwise the words are split into entries. For
    // list<vec2>, `1 2 3 4` becomes [[1,2],[3,4]], and so does `[1,2] [3,4]`, where each JSON word
    // is one entry. No words give an empty list.
    if (type.kind == FieldKind::List && !(words.size() == 1 && isJsonWord(words[0]))) {
        ValueType entry{kindOfTypeName(listEntryTypeName(type.typeName)), listEntryTypeName(type.typeName)};
        Json list = Json::array();
        // A successful takeValue uses at least one word, which is what makes this loop end.
        for (std::size_t at = 0, used = 0; at < words.size(); at += used) {
            auto item = takeValue(entry, words.subspan(at), used);
            if (!item.error.empty())
                return failed("entry " + std::to_string(list.size() + 1) + ": " + item.error);
            list.push_back(std::move(item.value));
        }
        return {list, ""};
    }
    std::size_t used = 0;
    auto value = takeValue(type, words, used);
    if (value.error.empty() && used < words.size())
        return failed("too many words for a " + type.typeName + " value, from " + quotedWord(words[used]));
    return value;
}

bool numbersNear(double expected, double actual, double tolerance) {
    // The tolerance is absolute up to a size of 1 and relative above it. With 0.001, 1000 and
    // 1000.5 match (limit 1.0005), while 0 and 0.002 do not.
    double scale = std::max({1.0, std::abs(expected), std::abs(actual)});
    return std::abs(expected - actual) <= tolerance * scale;
}

bool jsonNear(const Json& expected, const Json& actual, double tolerance) {
    if (expected.is_number() && actual.is_number())
        return numbersNear(expected.get<double>(), actual.get<double>(), tolerance);
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!jsonNear(expected[i], actual[i], tolerance)) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        if (expected.size() != actual.size()) return false;
        // With the sizes equal, finding every expected key also rules out extra keys in `actual`.
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !jsonNear(value, actual[key], tolerance)) return false;
        return true;
    }
    // Strings, booleans, nulls and values of different kinds must be exactly equal.
    return expected == actual;
}

bool rotationMatches(const glm::vec3& expectedDegrees, const glm::quat& actual, double tolerance) {
    glm::vec3 actualDegrees = eulerAnglesDegrees(actual);
    bool sameAngles = true;
    for (int i = 0; i < 3; ++i) {
        // The remainder drops full turns: expected 350 against actual -10 differs by 360, which
        // becomes 0.
        double turn = std::remainder(static_cast<double>(expectedDegrees[i]) - actualDegrees[i], 360.0);
        sameAngles = sameAngles && std::abs(turn) <= tolerance;
    }
    if (sameAngles) return true;
    // Another triple of the same rotation: each axis lands where the expected rotation puts it.
    // The distance between the turned axes is about the angle between them, in radians.
    glm::dquat a(actual);
    glm::dquat e(eulerDegrees(expectedDegrees));
    // A tolerance of 1 degree allows a distance of about 0.01745. Comparing turned axes also makes
    // a quaternion and its negative count as equal, since both turn them alike.
    const double radians = tolerance * 3.14159265358979323846 / 180.0;
    for (glm::dvec3 axis : {glm::dvec3(1, 0, 0), glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 1)})
        if (glm::length(a * axis - e * axis) > radians) return false;
    return true;
}

// Text that did not come through a check of its own (a preference read from the store file) may
// not be UTF-8; it is shown with U+FFFD in place of the bad bytes instead of throwing.
std::string jsonText(const Json& value) {
    // The -1 keeps the text on one line, and the false leaves non-ASCII letters as they are
    // instead of escaping them.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string quotedText(std::string_view text) {
    // Going through JSON escapes quotes, backslashes and control characters, so a message stays on
    // one line.
    return jsonText(Json(std::string(text)));
}

std::string valueText(const Json& value) {
    // Arrays and objects are walked below rather than dumped whole so that floats at any depth go
    // through floatText.
    if (value.is_number_float()) return floatText(value.get<double>());
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + valueText(value[i]);
        return text + "]";
    }
    if (value.is_object()) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            text += (first ? "" : ", ") + jsonText(Json(key)) + ": " + valueText(item);
            first = false;
        }
        return text + "}";
    }
    return jsonText(value);
}

} // namespace qf
