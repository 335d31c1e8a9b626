/*
 * Looks up fields and handlers in a type's description, picks the handler that suits given JSON
 * arguments, and converts whole records to and from JSON. Lookups scan the lists in order and
 * return pointers into them, so a pointer lasts only while the description stays unchanged. Record
 * conversion goes through each field's own codec functions and passes the reference codec along.
 */
#include "platform/core/TypeInfo.h"

namespace qf {

std::string HandlerInfo::signature() const {
    std::string s = name + "(";
    for (std::size_t i = 0; i < argTypeNames.size(); ++i) s += (i ? ", " : "") + argTypeNames[i];
    return s + ")";
}

const FieldInfo* TypeDescription::field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const FieldInfo* TypeDescription::classField(std::string_view name) const {
    for (const auto& f : classFields)
        if (f.name == name) return &f;
    return nullptr;
}

// Looks at the JSON type alone: an array of any length fits Vec3, so a fit does not promise that
// the value decodes.
bool argumentFits(FieldKind kind, const Json& j) {
    switch (kind) {
    case FieldKind::Bool:
        return j.is_boolean();
    case FieldKind::Int:
        // 3 fits here and 3.0 does not, while a Float takes both.
        return j.is_number_integer() || j.is_number_unsigned();
    case FieldKind::Float:
    case FieldKind::Double:
        return j.is_number();
    case FieldKind::String:
    case FieldKind::Asset:
        return j.is_string();
    case FieldKind::Enum:
        return j.is_string() || j.is_number_integer();
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat:
    case FieldKind::List:
        return j.is_array();
    case FieldKind::Colour:
        return j.is_array() || j.is_string();
    case FieldKind::ObjectRef:
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef:
        return j.is_string() || j.is_null() || j.is_object();
    case FieldKind::Record:
        return j.is_object();
    case FieldKind::Any:
        return true;
    }
    return false;
}

bool handlerTakes(const HandlerInfo& handler, std::span<const Json> args) {
    if (handler.argKinds.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!argumentFits(handler.argKinds[i], args[i])) return false;
    return true;
}

// List order decides between overloads that both fit: with a Float one ahead of an Int one, the
// argument 3 picks the Float one. When none fits, one with the right argument count or else the
// first of that name comes back, so null means the name is unknown.
const HandlerInfo* TypeDescription::handler(std::string_view name, std::span<const Json> args) const {
    const HandlerInfo* first = nullptr;
    for (const auto& h : handlers) {
        if (h.name != name) continue;
        if (!first) first = &h;
        if (handlerTakes(h, args)) return &h;
    }
    // An int argument also fits a float parameter; prefer exact kinds above, then arity alone.
    for (const auto& h : handlers)
        if (h.name == name && h.argKinds.size() == args.size()) return &h;
    return first;
}

const HandlerInfo* TypeDescription::handlerWithArity(std::string_view name, std::size_t arity) const {
    for (const auto& h : handlers)
        if (h.name == name && h.argKinds.size() == arity) return &h;
    return nullptr;
}

bool TypeDescription::hasHandler(std::string_view name) const {
    for (const auto& h : handlers)
        if (h.name == name) return true;
    return false;
}

CodecResult decodeRecord(const TypeDescription& description, void* self, const Json& j,
                         const RefCodec& refs) {
    if (!j.is_object()) return codecError("expected an object of fields, got " + jsonKindName(j));
    // Fields are written as their keys come up, so an error leaves the earlier ones changed. A
    // field without a key keeps its value.
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* f = description.field(key);
        if (!f) return {{"/" + key, "unknown field \"" + key + "\""}};
        // An error at "/2" inside `points` comes out as "/points/2".
        if (auto error = f->decode(self, value, refs)) return nestError(*error, "/" + key);
    }
    return {};
}

Json encodeRecord(const TypeDescription& description, const void* self, const RefCodec& refs) {
    Json j = Json::object();
    // Class fields are left out here, and decodeRecord() does not look them up either.
    for (const auto& f : description.fields) j[f.name] = f.encode(self, refs);
    return j;
}

} // namespace qf
