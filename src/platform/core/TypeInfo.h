#pragma once
// Reflection: each component type and each plain record describes itself once, with member
// pointers, so a typo fails at compile time:
//
//   void TaskManager::describe(TypeInfo<TaskManager>& t) {
//       t.field("player", &TaskManager::player);
//       t.handler("GameComplete", &TaskManager::GameComplete);
//   }
//
// The description drives the scene loader, button bindings, delayed calls by name, the scenario
// driver and `quietfoot check`. Handlers take at most three arguments of field kinds; handlers of
// one name are told apart by their arguments. A handler that returns a value of a field kind hands
// it back encoded (callReturning), for the scenario driver's `expect call`. Class-wide fields
// (`t.classField("instance", &TaskManager::instance)`) are described beside the fields; they
// belong to the current engine, not to an object.

#include "platform/core/ClassWide.h"
#include "platform/core/FieldCodec.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace qf {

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

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescription& out) : out_(out) {}

    template <class F>
    TypeInfo& field(std::string name, F T::*member) {
        static_assert(HasCodec<F>, "this field's type has no codec (see FieldCodec.h)");
        FieldInfo info;
        info.name = std::move(name);
        info.typeName = Codec<F>::typeName();
        info.kind = Codec<F>::kind;
        info.encode = [member](const void* self, const RefCodec& refs) {
            return Codec<F>::encode(static_cast<const T*>(self)->*member, refs);
        };
        info.decode = [member](void* self, const Json& j, const RefCodec& refs) {
            return Codec<F>::decode(static_cast<T*>(self)->*member, j, refs);
        };
        out_.fields.push_back(std::move(info));
        return *this;
    }

    /// A class-wide field of T (or of anything), read and written in the current engine.
    template <class F>
    TypeInfo& classField(std::string name, ClassWide<F>& wide) {
        static_assert(HasCodec<F>, "this field's type has no codec (see FieldCodec.h)");
        FieldInfo info;
        info.name = std::move(name);
        info.typeName = Codec<F>::typeName();
        info.kind = Codec<F>::kind;
        info.encode = [&wide](const void*, const RefCodec& refs) {
            return Codec<F>::encode(wide.get(), refs);
        };
        info.decode = [&wide](void*, const Json& j, const RefCodec& refs) {
            return Codec<F>::decode(wide.get(), j, refs);
        };
        out_.classFields.push_back(std::move(info));
        return *this;
    }

    /// `C` is T or a base of it, so inherited operations (setEnabled, say) register too.
    template <class C, class R, class... A>
    TypeInfo& handler(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        return addHandler<R, A...>(std::move(name),
                                   [method](T& self, A... args) -> R { return (self.*method)(args...); });
    }
    template <class C, class R, class... A>
    TypeInfo& handler(std::string name, R (C::*method)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        return addHandler<R, A...>(std::move(name),
                                   [method](T& self, A... args) -> R { return (self.*method)(args...); });
    }

    /// Takes over the fields and handlers a base class described.
    template <class B>
    TypeInfo& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        TypeDescription base;
        TypeInfo<B> builder(base);
        B::describe(builder);
        for (auto& f : base.fields) {
            FieldInfo copy = f;
            copy.encode = [inner = f.encode](const void* self, const RefCodec& refs) {
                return inner(static_cast<const B*>(static_cast<const T*>(self)), refs);
            };
            copy.decode = [inner = f.decode](void* self, const Json& j, const RefCodec& refs) {
                return inner(static_cast<B*>(static_cast<T*>(self)), j, refs);
            };
            out_.fields.push_back(std::move(copy));
        }
        for (auto& h : base.handlers) {
            HandlerInfo copy = h;
            copy.invoke = [inner = h.invoke](void* self, std::span<const Json> args, const RefCodec& refs,
                                             Json* result) {
                return inner(static_cast<B*>(static_cast<T*>(self)), args, refs, result);
            };
            out_.handlers.push_back(std::move(copy));
        }
        for (auto& f : base.classFields) out_.classFields.push_back(f);
        return *this;
    }

private:
    template <class R, class... A, class Invoke>
    TypeInfo& addHandler(std::string name, Invoke invoke) {
        static_assert(sizeof...(A) <= 3, "handlers take at most three arguments");
        static_assert((HasCodec<std::decay_t<A>> && ...), "a handler argument's type has no codec");
        HandlerInfo info;
        info.name = std::move(name);
        (info.argKinds.push_back(Codec<std::decay_t<A>>::kind), ...);
        (info.argTypeNames.push_back(Codec<std::decay_t<A>>::typeName()), ...);
        if constexpr (Readable<R>) {
            info.resultKind = Codec<std::decay_t<R>>::kind;
            info.resultTypeName = Codec<std::decay_t<R>>::typeName();
        }
        info.invoke = [invoke](void* self, std::span<const Json> args, const RefCodec& refs,
                               Json* result) -> CodecResult {
            if (args.size() != sizeof...(A)) {
                return codecError("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                  std::to_string(args.size()));
            }
            return callWith<R, A...>(*static_cast<T*>(self), invoke, args, refs, result,
                                     std::index_sequence_for<A...>{});
        };
        out_.handlers.push_back(std::move(info));
        return *this;
    }

    /// A result the description can encode; anything else (void, a pointer) is not read.
    template <class R>
    static constexpr bool Readable = !std::is_void_v<R> && HasCodec<std::decay_t<R>>;

    template <class R, class... A, class Invoke, std::size_t... I>
    static CodecResult callWith(T& self, const Invoke& invoke, [[maybe_unused]] std::span<const Json> args,
                                const RefCodec& refs, Json* result, std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values{};
        CodecResult error;
        ((error ? void() : void(error = decodeArg(std::get<I>(values), args[I], refs, I))), ...);
        if (error) return error;
        if constexpr (Readable<R>) {
            if (result) {
                *result = Codec<std::decay_t<R>>::encode(invoke(self, std::get<I>(values)...), refs);
                return {};
            }
        }
        invoke(self, std::get<I>(values)...);
        if (result) *result = nullptr;
        return {};
    }

    template <class V>
    static CodecResult decodeArg(V& value, const Json& j, const RefCodec& refs, std::size_t index) {
        if (auto error = Codec<V>::decode(value, j, refs)) {
            error->reason = "argument " + std::to_string(index + 1) + ": " + error->reason;
            return error;
        }
        return {};
    }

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

template <class R>
std::string Codec<R, std::enable_if_t<Described<R> && !std::is_base_of_v<Component, R>>>::typeName() {
    return "record";
}
template <class R>
Json Codec<R, std::enable_if_t<Described<R> && !std::is_base_of_v<Component, R>>>::encode(
    const R& record, const RefCodec& refs) {
    return encodeRecord(describeOf<R>(), &record, refs);
}
template <class R>
CodecResult
Codec<R, std::enable_if_t<Described<R> && !std::is_base_of_v<Component, R>>>::decode(R& record, const Json& j,
                                                                                     const RefCodec& refs) {
    return decodeRecord(describeOf<R>(), &record, j, refs);
}

} // namespace qf
