#pragma once
// What a described type's description is made of, with JSON only declared (json_fwd): the field
// kinds, codec errors, reference codecs, the field and handler records, and the builder's
// declaration. Headers that declare `static void describe(TypeInfo<T>&)` or keep descriptions need
// no more than this, so they stay free of the JSON parser's header; the .cpp that defines a
// describe() includes platform/core/TypeInfo.h, and conversions use platform/core/FieldCodec.h.

#include "platform/core/MemberKey.h"
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

using Json = nlohmann::json;

class Component;
class SceneObject;
template <class T>
class TypeInfo;
template <class T>
class ClassWide;
struct TypeDescription;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Colour,
    Enum,
    ObjectRef,
    NodeRef,
    ComponentRef,
    Asset,
    List,
    Record,
    Any
};

/// What went wrong decoding a value: where below the value (a JSON pointer) and why.
struct CodecError {
    std::string pointer;
    std::string reason;
};
using CodecResult = std::optional<CodecError>;

inline CodecError codecError(std::string reason) {
    return {"", std::move(reason)};
}
/// Prefixes a nested error's pointer with one step (`/3`, `/name`).
CodecError nestError(CodecError inner, const std::string& step);
std::string jsonKindName(const Json& value);

/// Turns references into JSON and back. Scenes use paths from the scene root; copies of templates
/// use their own mapping so that references inside a copy point into the copy.
class RefCodec {
public:
    virtual ~RefCodec() = default;
    virtual Json encode(const SceneObject* target) const = 0;
    /// Null JSON is "none" (returns nullptr without error).
    virtual SceneObject* decode(const Json& value, std::string& error) const = 0;
};

/// A RefCodec that refuses every reference (for values that cannot hold any).
class NoRefCodec final : public RefCodec {
public:
    Json encode(const SceneObject*) const override;
    SceneObject* decode(const Json& value, std::string& error) const override;
};

template <class T, class Enable = void>
struct Codec; // a field of a type without a codec fails to compile

template <class T>
concept Described = requires(TypeInfo<T>& t) {
    T::describe(t);
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldKind kind = FieldKind::Int;
    std::function<Json(const void* self, const RefCodec&)> encode;
    std::function<CodecResult(void* self, const Json&, const RefCodec&)> decode;
};

struct HandlerInfo {
    using Invoke =
        std::function<CodecResult(void* self, std::span<const Json> args, const RefCodec&, Json* result)>;

    std::string name;
    std::vector<FieldKind> argKinds;
    std::vector<std::string> argTypeNames;
    /// The kind and type name of what it returns; an empty name when it returns nothing readable.
    FieldKind resultKind = FieldKind::Any;
    std::string resultTypeName;
    /// The member function's pointer as bytes, so that invoke(&T::Method, delay) finds it.
    MemberKey methodKey;
    /// Decodes each argument, then calls and, given somewhere to put it, encodes the result (null
    /// when it returns nothing); an argument that does not decode is reported, not called.
    Invoke invoke;

    CodecResult call(void* self, std::span<const Json> args, const RefCodec& refs) const {
        return invoke(self, args, refs, nullptr);
    }
    CodecResult callReturning(void* self, std::span<const Json> args, const RefCodec& refs,
                              Json& result) const {
        return invoke(self, args, refs, &result);
    }
    bool returnsValue() const { return !resultTypeName.empty(); }
    std::string signature() const;
};

/// Whether `value` can be given where a handler or field takes `kind`.
bool argumentFits(FieldKind kind, const Json& value);
/// Whether `handler` takes exactly these arguments, each of a fitting kind.
bool handlerTakes(const HandlerInfo& handler, std::span<const Json> args);

struct TypeDescription {
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    std::vector<FieldInfo> classFields; ///< their accessors ignore `self`

    const FieldInfo* field(std::string_view name) const;
    const FieldInfo* classField(std::string_view name) const;
    /// The handler of that name whose arguments all decode from `args` (the first one if none do).
    const HandlerInfo* handler(std::string_view name, std::span<const Json> args) const;
    const HandlerInfo* handlerWithArity(std::string_view name, std::size_t arity) const;
    bool hasHandler(std::string_view name) const;
};

/// Builds a type's description from its describe(); the member templates are defined in
/// platform/core/TypeInfo.h, which the .cpp defining a describe() includes.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescription& out) : out_(out) {}

    template <class F>
    TypeInfo& field(std::string name, F T::*member);
    /// A class-wide field of T (or of anything), read and written in the current engine.
    template <class F>
    TypeInfo& classField(std::string name, ClassWide<F>& wide);

    /// `C` is T or a base of it, so inherited operations (setEnabled, say) register too.
    template <class C, class R, class... A>
    TypeInfo& handler(std::string name, R (C::*method)(A...));
    template <class C, class R, class... A>
    TypeInfo& handler(std::string name, R (C::*method)(A...) const);

    /// Takes over the fields and handlers a base class described.
    template <class B>
    TypeInfo& inherit();

private:
    template <class R, class... A, class Invoke>
    TypeInfo& addHandler(std::string name, Invoke invoke);
    /// A result the description can encode; anything else (void, a pointer) is not read.
    template <class R>
    static constexpr bool readable();
    template <class R, class... A, class Invoke, std::size_t... I>
    static CodecResult callWith(T& self, const Invoke& invoke, std::span<const Json> args,
                                const RefCodec& refs, Json* result, std::index_sequence<I...>);
    template <class V>
    static CodecResult decodeArg(V& value, const Json& j, const RefCodec& refs, std::size_t index);

    TypeDescription& out_;
};

/// The description of a described type, built once on first use and never changed after.
template <class T>
const TypeDescription& describeOf() {
    static const TypeDescription description = [] {
        TypeDescription d;
        if constexpr (Described<T>) {
            TypeInfo<T> builder(d);
            T::describe(builder);
        }
        return d;
    }();
    return description;
}

CodecResult decodeRecord(const TypeDescription& description, void* self, const Json& j, const RefCodec& refs);
Json encodeRecord(const TypeDescription& description, const void* self, const RefCodec& refs);

} // namespace qf
