#pragma once
// How each field kind is read from and written to JSON: the one conversion behind scene files,
// templates, scenario `set`/`expect field`, handler arguments and `quietfoot check`.
//
// Kinds: bool, int, float, double, string, vectors, quaternion (written as Euler angles in degrees,
// applied z, x, y), colour, enums (by name or number), Refs to objects, nodes and components
// (by path from the scene root), asset references (by path), lists of any of these, and nested
// records (any type with a static describe()).

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeDescription.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace qf {

/// An integer JSON number as a long long; nothing for any other value, and for an unsigned number
/// beyond a long long (which a plain get<long long>() would wrap to a negative one).
std::optional<long long> jsonInteger(const Json& j);

/// Finds the first component of `target` that is a T (and of the named type, when one is given).
Component* componentOn(SceneObject& target, const Json& reference, bool (*isT)(const Component*),
                       std::string& error);
std::string componentTypeNameOf(const Component& component);

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string typeName() { return "bool"; }
    static Json encode(bool v, const RefCodec&) { return v; }
    static CodecResult decode(bool& v, const Json& j, const RefCodec&) {
        if (!j.is_boolean()) return codecError("expected true or false, got " + jsonKindName(j));
        v = j.get<bool>();
        return {};
    }
};

template <>
struct Codec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string typeName() { return "int"; }
    static Json encode(int v, const RefCodec&) { return v; }
    static CodecResult decode(int& v, const Json& j, const RefCodec&);
};

template <>
struct Codec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string typeName() { return "float"; }
    static Json encode(float v, const RefCodec&) { return static_cast<double>(v); }
    /// Any number a float holds: one beyond its range is an error, not an infinity.
    static CodecResult decode(float& v, const Json& j, const RefCodec&);
};

template <>
struct Codec<double> {
    static constexpr FieldKind kind = FieldKind::Double;
    static std::string typeName() { return "double"; }
    static Json encode(double v, const RefCodec&) { return v; }
    static CodecResult decode(double& v, const Json& j, const RefCodec&) {
        if (!j.is_number()) return codecError("expected a number, got " + jsonKindName(j));
        v = j.get<double>();
        return {};
    }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string typeName() { return "string"; }
    static Json encode(const std::string& v, const RefCodec&) { return v; }
    static CodecResult decode(std::string& v, const Json& j, const RefCodec&) {
        if (!j.is_string()) return codecError("expected a string, got " + jsonKindName(j));
        v = j.get<std::string>();
        return {};
    }
};

/// Reads `count` numbers from a JSON array into `out`.
CodecResult decodeNumbers(const Json& j, float* out, std::size_t count, std::size_t minCount);

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr FieldKind kind = N == 2 ? FieldKind::Vec2 : N == 3 ? FieldKind::Vec3 : FieldKind::Vec4;
    static std::string typeName() { return "vec" + std::to_string(N); }
    static Json encode(const V& v, const RefCodec&) {
        Json j = Json::array();
        for (glm::length_t i = 0; i < N; ++i) j.push_back(static_cast<double>(v[i]));
        return j;
    }
    static CodecResult decode(V& v, const Json& j, const RefCodec&) {
        return decodeNumbers(j, &v[0], static_cast<std::size_t>(N), static_cast<std::size_t>(N));
    }
};

template <>
struct Codec<glm::quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
    static std::string typeName() { return "rotation"; }
    static Json encode(const glm::quat& q, const RefCodec&);
    /// [x, y, z] Euler degrees, or {"quat": [x, y, z, w]}.
    static CodecResult decode(glm::quat& q, const Json& j, const RefCodec&);
};

template <>
struct Codec<Colour> {
    static constexpr FieldKind kind = FieldKind::Colour;
    static std::string typeName() { return "colour"; }
    static Json encode(const Colour& c, const RefCodec&);
    /// [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static CodecResult decode(Colour& c, const Json& j, const RefCodec&);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string typeName() {
        std::string names;
        for (const auto& e : EnumTraits<E>::entries)
            names += (names.empty() ? "" : "|") + std::string(e.name);
        return "enum(" + names + ")";
    }
    static Json encode(E v, const RefCodec&) {
        for (const auto& e : EnumTraits<E>::entries)
            if (e.value == v) return std::string(e.name);
        return static_cast<long long>(v);
    }
    static CodecResult decode(E& v, const Json& j, const RefCodec&) {
        if (j.is_string()) {
            for (const auto& e : EnumTraits<E>::entries) {
                if (e.name == j.get<std::string>()) {
                    v = e.value;
                    return {};
                }
            }
            return codecError("unknown value \"" + j.get<std::string>() + "\" for " + typeName());
        }
        if (auto number = jsonInteger(j)) {
            for (const auto& e : EnumTraits<E>::entries) {
                if (static_cast<long long>(e.value) == *number) {
                    v = e.value;
                    return {};
                }
            }
            return codecError("value " + j.dump() + " is not one of " + typeName());
        }
        if (j.is_number_integer()) return codecError("value " + j.dump() + " is not one of " + typeName());
        return codecError("expected a name of " + typeName() + ", got " + jsonKindName(j));
    }
};

template <AssetKind K>
struct Codec<AssetRef<K>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string typeName() { return "asset"; }
    static Json encode(const AssetRef<K>& a, const RefCodec&) {
        return a.path.empty() ? Json(nullptr) : Json(a.path);
    }
    static CodecResult decode(AssetRef<K>& a, const Json& j, const RefCodec&) {
        if (j.is_null()) {
            a.path.clear();
            return {};
        }
        if (!j.is_string()) return codecError("expected an asset path, got " + jsonKindName(j));
        a.path = j.get<std::string>();
        return {};
    }
};

template <>
struct Codec<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string typeName() { return "object"; }
    static Json encode(const Ref<SceneObject>& r, const RefCodec& refs) { return refs.encode(r.get()); }
    static CodecResult decode(Ref<SceneObject>& r, const Json& j, const RefCodec& refs) {
        std::string error;
        SceneObject* target = refs.decode(j, error);
        if (!error.empty()) return codecError(error);
        r = target;
        return {};
    }
};

SceneObject& objectOfNode(Node& node);
Node& nodeOfObject(SceneObject& object);

template <>
struct Codec<Ref<Node>> {
    static constexpr FieldKind kind = FieldKind::NodeRef;
    static std::string typeName() { return "node"; }
    static Json encode(const Ref<Node>& r, const RefCodec& refs) {
        return refs.encode(r.get() ? &objectOfNode(*r.get()) : nullptr);
    }
    static CodecResult decode(Ref<Node>& r, const Json& j, const RefCodec& refs) {
        std::string error;
        SceneObject* target = refs.decode(j, error);
        if (!error.empty()) return codecError(error);
        r = target ? &nodeOfObject(*target) : nullptr;
        return {};
    }
};

SceneObject& objectOfComponent(Component& component);

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static std::string typeName() { return "component"; }
    static Json encode(const Ref<T>& r, const RefCodec& refs) {
        return refs.encode(r.get() ? &objectOfComponent(*r.get()) : nullptr);
    }
    /// A path (the first component of the field's type on that object) or {"path": P, "type": NAME}.
    static CodecResult decode(Ref<T>& r, const Json& j, const RefCodec& refs) {
        std::string error;
        Json path = j.is_object() && j.contains("path") ? j["path"] : j;
        SceneObject* target = refs.decode(path, error);
        if (!error.empty()) return codecError(error);
        if (!target) {
            r = nullptr;
            return {};
        }
        Component* c = componentOn(
            *target, j, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, error);
        if (!c) return codecError(error);
        r = static_cast<T*>(c);
        return {};
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string typeName() { return "list<" + Codec<T>::typeName() + ">"; }
    static Json encode(const std::vector<T>& list, const RefCodec& refs) {
        Json j = Json::array();
        for (const auto& item : list) j.push_back(Codec<T>::encode(item, refs));
        return j;
    }
    static CodecResult decode(std::vector<T>& list, const Json& j, const RefCodec& refs) {
        if (!j.is_array()) return codecError("expected a list, got " + jsonKindName(j));
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (auto error = decodeItem(out, i, j[i], refs))
                return nestError(*error, "/" + std::to_string(i));
        }
        list = std::move(out);
        return {};
    }

private:
    static CodecResult decodeItem(std::vector<T>& out, std::size_t i, const Json& j, const RefCodec& refs) {
        if constexpr (std::is_same_v<T, bool>) {
            bool v = false;
            auto error = Codec<bool>::decode(v, j, refs);
            out[i] = v;
            return error;
        } else {
            return Codec<T>::decode(out[i], j, refs);
        }
    }
};

/// Nested records: encoded as an object of their described fields (defined in TypeInfo.h).
template <class R>
struct Codec<R, std::enable_if_t<Described<R> && !std::is_base_of_v<Component, R>>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string typeName();
    static Json encode(const R& record, const RefCodec& refs);
    static CodecResult decode(R& record, const Json& j, const RefCodec& refs);
};

/// A raw JSON value (a button binding's argument, whose kind its handler decides).
template <>
struct Codec<Json> {
    static constexpr FieldKind kind = FieldKind::Any;
    static std::string typeName() { return "any"; }
    static Json encode(const Json& v, const RefCodec&) { return v; }
    static CodecResult decode(Json& v, const Json& j, const RefCodec&) {
        v = j;
        return {};
    }
};

template <class T>
concept HasCodec = requires {
    Codec<T>::kind;
};

} // namespace qf
