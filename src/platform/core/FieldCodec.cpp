/*
 * Converts integers, floats, rotations and colours between JSON and field values, and holds the
 * plain functions that the header's codec templates call. A decoder returns an empty result on
 * success, otherwise an error with a message and a pointer to the bad value; each outer decoder
 * puts its own step in front of that pointer. References take two steps: a RefCodec finds the
 * object, then componentOn picks the component on it. Nothing here keeps state between calls.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/ComponentType.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qf {

// Pointers grow from the inside out, so the step goes in front: a bad third number of a quaternion
// comes up as "/2" and leaves as "/quat/2".
CodecError nestError(CodecError inner, const std::string& step) {
    inner.pointer = step + inner.pointer;
    return inner;
}

// The names carry their article because callers append them straight after "got ".
std::string jsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

Json NoRefCodec::encode(const SceneObject*) const {
    return nullptr;
}

// Null is the one value accepted. The result is a null pointer either way, so callers must test
// `error`, not the pointer, to tell failure from an empty reference.
SceneObject* NoRefCodec::decode(const Json& value, std::string& error) const {
    if (!value.is_null()) error = "references cannot be given here";
    return nullptr;
}

// The node codec stores a node as a reference to its object; this and nodeOfObject are the two
// directions of that step.
SceneObject& objectOfNode(Node& node) {
    return node.object();
}
Node& nodeOfObject(SceneObject& object) {
    return object.node();
}
SceneObject& objectOfComponent(Component& component) {
    return component.object();
}
std::string componentTypeNameOf(const Component& component) {
    return component.type().name;
}

// `reference` is the whole JSON value of the field: a plain path asks only for the field's type,
// while an object may add "type" to narrow the choice. Null comes back only together with a filled
// `error`.
Component* componentOn(SceneObject& target, const Json& reference, bool (*isT)(const Component*),
                       std::string& error) {
    std::string typeName;
    if (reference.is_object() && reference.contains("type")) {
        if (!reference["type"].is_string()) {
            error = "\"type\" must be a component type name";
            return nullptr;
        }
        typeName = reference["type"].get<std::string>();
    }
    for (const auto& c : target.components()) {
        // Both tests must hold, since the caller casts the result to the field's type; with
        // several matches the first in component order wins.
        if (isT(c.get()) && (typeName.empty() || c->type().isA(typeName))) return c.get();
    }
    error = "\"" + target.path() + "\" has no component of the field's type" +
            (typeName.empty() ? std::string() : " " + typeName);
    return nullptr;
}

std::optional<long long> jsonInteger(const Json& j) {
    // The unsigned case has to come first, because is_number_integer is also true for unsigned
    // numbers.
    if (j.is_number_unsigned()) {
        auto value = j.get<Json::number_unsigned_t>();
        if (value > static_cast<Json::number_unsigned_t>(std::numeric_limits<long long>::max())) return {};
        return static_cast<long long>(value);
    }
    if (j.is_number_integer()) return j.get<long long>();
    return {};
}

// Takes whole numbers in either spelling, so 3 and 3.0 both give 3, while 3.5 and 1e10 are
// refused. `v` changes only on success.
CodecResult Codec<int>::decode(int& v, const Json& j, const RefCodec&) {
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    if (j.is_number_integer()) {
        auto value = jsonInteger(j);
        // An empty `value` here is an unsigned number too large even for a long long.
        if (!value || *value < lowest || *value > highest)
            return codecError("integer " + j.dump() + " does not fit 32 bits");
        v = static_cast<int>(*value);
        return {};
    }
    if (j.is_number_float()) {
        double value = j.get<double>();
        if (std::floor(value) == value && value >= lowest && value <= highest) {
            v = static_cast<int>(value);
            return {};
        }
    }
    return codecError("expected an integer, got " + (j.is_number() ? j.dump() : jsonKindName(j)));
}

namespace {

CodecResult floatFrom(const Json& j, float& out) {
    const double value = j.get<double>();
    // Checked while still a double, as converting an out-of-range double to float is undefined;
    // 1e39 is refused here.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return codecError("the number " + j.dump() + " is beyond a float's range");
    out = static_cast<float>(value);
    return {};
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

CodecResult Codec<float>::decode(float& v, const Json& j, const RefCodec&) {
    if (!j.is_number()) return codecError("expected a number, got " + jsonKindName(j));
    return floatFrom(j, v);
}

// Lists may be shorter than `count`, down to `minCount`; entries not given keep what the caller
// put in `out`. On an error the entries before the bad one are already overwritten, so a caller
// that needs all or nothing passes a scratch array.
CodecResult decodeNumbers(const Json& j, float* out, std::size_t count, std::size_t minCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > count) {
        return codecError("expected a list of " + std::to_string(count) + " numbers, got " +
                          (j.is_array() ? std::to_string(j.size()) + " values" : jsonKindName(j)));
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            return {{"/" + std::to_string(i), "expected a number, got " + jsonKindName(j[i])}};
        if (auto error = floatFrom(j[i], out[i])) return nestError(*error, "/" + std::to_string(i));
    }
    return {};
}

Json Codec<glm::quat>::encode(const glm::quat& q, const RefCodec&) {
    glm::vec3 e = eulerAnglesDegrees(q);
    return Json::array({e.x, e.y, e.z});
}

CodecResult Codec<glm::quat>::decode(glm::quat& q, const Json& j, const RefCodec&) {
    if (j.is_object() && j.contains("quat")) {
        float v[4] = {0, 0, 0, 1};
        // The JSON order is x, y, z, w, but the glm constructor below takes w first, hence v[3] in
        // front.
        if (auto error = decodeNumbers(j["quat"], v, 4, 4)) return nestError(*error, "/quat");
        // In doubles: the squares of large floats overflow, and a zero quaternion has no direction.
        const glm::dquat d(v[3], v[0], v[1], v[2]);
        const double length = glm::length(d);
        // Written as a negated comparison so that a NaN length is refused as well.
        if (!(length > 1e-12) || !std::isfinite(length))
            return {{"/quat", "a rotation quaternion needs a length above 0, got " + j["quat"].dump()}};
        // Input need not be of unit length: [0, 0, 0, 2] has length 2 and becomes the identity.
        q = glm::quat(d / length);
        return {};
    }
    float e[3] = {0, 0, 0};
    if (auto error = decodeNumbers(j, e, 3, 3)) return error;
    q = eulerDegrees({e[0], e[1], e[2]});
    return {};
}

Json Codec<Colour>::encode(const Colour& c, const RefCodec&) {
    return Json::array({c.r, c.g, c.b, c.a});
}

CodecResult Codec<Colour>::decode(Colour& c, const Json& j, const RefCodec&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Every character after the '#' a hex digit: strtoul alone would take a sign, blanks or "0x".
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            std::all_of(s.begin() + 1, s.end(), isHexDigit)) {
            const unsigned long value = std::strtoul(s.c_str() + 1, nullptr, 16);
            // Six digits get an opaque alpha byte appended, so both forms unpack alike: "#ff8000"
            // becomes 0xff8000ff, that is 1, 128/255, 0 and alpha 1.
            const unsigned long rgba = s.size() == 9 ? value : (value << 8) | 0xFFul;
            c = {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                 ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f};
            return {};
        }
        return codecError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    // The preset 1 in the last place is the alpha of a three-number list.
    float v[4] = {1, 1, 1, 1};
    if (auto error = decodeNumbers(j, v, 4, 3)) return error;
    c = {v[0], v[1], v[2], v[3]};
    return {};
}

} // namespace qf
