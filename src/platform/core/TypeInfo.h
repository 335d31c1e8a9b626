/*
 * Turns member pointers into type-erased entries of a TypeDescription. The builder's calls append
 * to out_ and return the builder, so they chain. A stored closure takes the object as void* and
 * casts it back to T, so callers must pass the address of the T itself, not of one of its bases.
 * Calling a handler runs through its invoke closure, which checks the argument count, then
 * callWith, which decodes the arguments, calls the method and encodes the result. Errors come back
 * as a CodecResult, where an empty one means success.
 */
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
// (`t.classField("instance", TaskManager::instance)`) are described beside the fields; they
// belong to the current engine, not to an object.
//
// This header holds the builder's code and brings in JSON; include it in the .cpp that defines a
// describe(). A header declaring describe() includes platform/core/Describable.h instead.

#include "platform/core/ClassWide.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/MemberKey.h"
#include "platform/core/TypeDescription.h"

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qf {

// The member pointer is captured by value and applied to whichever object is passed later, so one
// description serves all objects of T. Decoding writes straight into the member, with no setter in
// between.
template <class T>
template <class F>
TypeInfo<T>& TypeInfo<T>::field(std::string name, F T::*member) {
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

// Captures the ClassWide by reference, so it must outlive the description. The self argument is
// ignored, and wide.get() runs at each read or write rather than once at description time, so the
// closures follow whatever value is current then.
template <class T>
template <class F>
TypeInfo<T>& TypeInfo<T>::classField(std::string name, ClassWide<F>& wide) {
    static_assert(HasCodec<F>, "this field's type has no codec (see FieldCodec.h)");
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = Codec<F>::typeName();
    info.kind = Codec<F>::kind;
    info.encode = [&wide](const void*, const RefCodec& refs) { return Codec<F>::encode(wide.get(), refs); };
    info.decode = [&wide](void*, const Json& j, const RefCodec& refs) {
        return Codec<F>::decode(wide.get(), j, refs);
    };
    out_.classFields.push_back(std::move(info));
    return *this;
}

template <class T>
template <class C, class R, class... A>
TypeInfo<T>& TypeInfo<T>::handler(std::string name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    // The method is wrapped in a lambda taking T&, so a method declared in a base C is called on
    // the derived object and the compiler does any pointer adjustment.
    addHandler<R, A...>(std::move(name),
                        [method](T& self, A... args) -> R { return (self.*method)(args...); });
    // addHandler has just pushed this entry, so back() is the right one; nothing may be appended
    // between the two statements.
    out_.handlers.back().methodKey = memberKey(method);
    return *this;
}

template <class T>
template <class C, class R, class... A>
TypeInfo<T>& TypeInfo<T>::handler(std::string name, R (C::*method)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    return addHandler<R, A...>(std::move(name),
                               [method](T& self, A... args) -> R { return (self.*method)(args...); });
}

// Describes B into a temporary description, then appends copies of its entries to T's. Base
// entries therefore land where inherit() is called relative to the type's own field() and
// handler() calls. If B's describe() itself inherits, those entries are already in the temporary
// and get wrapped once more here.
template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::inherit() {
    static_assert(std::is_base_of_v<B, T>);
    TypeDescription base;
    TypeInfo<B> builder(base);
    B::describe(builder);
    for (auto& f : base.fields) {
        FieldInfo copy = f;
        // The base closure expects a void* that holds a B*, but it will be given one that holds a
        // T*. Casting through T first lets the compiler adjust the address; with several bases, B
        // may not sit at the start of T, and passing self unchanged would reach the wrong memory.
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
    // Class-wide closures ignore self, so they need no pointer adjustment and are copied as they
    // are.
    for (auto& f : base.classFields) out_.classFields.push_back(f);
    return *this;
}

// Records the decayed type of the arguments, so a `const std::string&` parameter is described and
// decoded as a std::string. The method's signature is erased here: afterwards callers see the
// kinds, the type names and invoke.
template <class T>
template <class R, class... A, class Invoke>
TypeInfo<T>& TypeInfo<T>::addHandler(std::string name, Invoke invoke) {
    static_assert(sizeof...(A) <= 3, "handlers take at most three arguments");
    static_assert((HasCodec<std::decay_t<A>> && ...), "a handler argument's type has no codec");
    HandlerInfo info;
    info.name = std::move(name);
    (info.argKinds.push_back(Codec<std::decay_t<A>>::kind), ...);
    (info.argTypeNames.push_back(Codec<std::decay_t<A>>::typeName()), ...);
    // A result whose type has no codec is not an error: the handler is still registered, and its
    // result kind and type name keep their defaults.
    if constexpr (readable<R>()) {
        info.resultKind = Codec<std::decay_t<R>>::kind;
        info.resultTypeName = Codec<std::decay_t<R>>::typeName();
    }
    info.invoke = [invoke](void* self, std::span<const Json> args, const RefCodec& refs,
                           Json* result) -> CodecResult {
        // callWith indexes args without a bounds check, so the exact count must be established
        // first. A one-argument handler given two values fails with "takes 1 argument(s), got 2"
        // and is not called.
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

// Tells whether a handler's result can be encoded. The void case is split off at compile time so
// that the codec lookup is never instantiated for void.
template <class T>
template <class R>
constexpr bool TypeInfo<T>::readable() {
    if constexpr (std::is_void_v<R>)
        return false;
    else
        return HasCodec<std::decay_t<R>>;
}

// Decodes all the arguments before calling, so a bad one means the handler does not run and
// *result stays untouched. A null result means the caller does not want the value; the handler
// still runs, but nothing is encoded.
template <class T>
template <class R, class... A, class Invoke, std::size_t... I>
CodecResult TypeInfo<T>::callWith(T& self, const Invoke& invoke, [[maybe_unused]] std::span<const Json> args,
                                  [[maybe_unused]] const RefCodec& refs, Json* result,
                                  std::index_sequence<I...>) {
    // Decoded values live in this tuple for the length of the call, so reference parameters have
    // something to bind to. A handler must not keep such a reference after it returns.
    std::tuple<std::decay_t<A>...> values{};
    CodecResult error;
    ((error ? void() : void(error = decodeArg(std::get<I>(values), args[I], refs, I))), ...);
    // The fold above goes left to right and skips the remaining decodes after the first failure,
    // so the error names the first bad argument.
    if (error) return error;
    if constexpr (readable<R>()) {
        if (result) {
            *result = Codec<std::decay_t<R>>::encode(invoke(self, std::get<I>(values)...), refs);
            return {};
        }
    }
    // Reached for void or unencodable results, and when no result was asked for. If the caller did
    // pass a result, it is set to JSON null, so it doesn't keep an earlier value.
    invoke(self, std::get<I>(values)...);
    if (result) *result = nullptr;
    return {};
}

// Prefixes the codec's reason with the argument's position counted from one: a failure at index 1
// reads "argument 2: ..." followed by the reason.
template <class T>
template <class V>
CodecResult TypeInfo<T>::decodeArg(V& value, const Json& j, const RefCodec& refs, std::size_t index) {
    if (auto error = Codec<V>::decode(value, j, refs)) {
        error->reason = "argument " + std::to_string(index + 1) + ": " + error->reason;
        return error;
    }
    return {};
}

// These codecs serve described types that are not components. All such types share the type name
// "record"; their contents are encoded and decoded field by field from their own description,
// which is how records can nest inside components and other records.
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
