/*
 * Stores component types and looks them up by C++ type or by name. types_ owns the entries while
 * both maps hold plain pointers into them, so an entry must stay in types_ as long as the registry
 * is used. The base links that isA follows are set separately by derives(), after both types have
 * been added.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qf {

// The type counts as its own kind: the walk starts at this entry and then follows base until it is
// null.
bool ComponentType::isA(std::string_view typeName) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

// Moving the unique_ptr does not move the ComponentType, so the pointers in the maps stay valid as
// types_ grows. If a name is stored twice, lookups by name give the later type.
const ComponentType& TypeRegistry::store(std::type_index id, std::unique_ptr<ComponentType> type) {
    const ComponentType* stored = type.get();
    byType_[id] = stored;
    byName_[stored->name] = stored;
    types_.push_back(std::move(type));
    return *stored;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Walks the name map, so the result is sorted by name and not in order of registration.
std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : byName_) out.push_back(type);
    return out;
}

// Drops the namespace: "qf::Door" becomes "Door". If demangling fails, the raw name from type_info
// is used. __cxa_demangle allocates with malloc, hence std::free as the deleter.
std::string TypeRegistry::demangledName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : info.name();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

FieldInfo TypeRegistry::enabledField(Component* (*component)(void* self)) {
    FieldInfo f;
    f.name = "enabled";
    f.typeName = "bool";
    f.kind = FieldKind::Bool;
    f.encode = [component](const void* self, const RefCodec&) {
        return Json(component(const_cast<void*>(self))->enabled());
    };
    f.decode = [component](void* self, const Json& j, const RefCodec& refs) -> CodecResult {
        // Decodes into a local first, so a bad value leaves the component as it was, and a good
        // one goes through setEnabled() rather than straight into the flag.
        bool on = true;
        if (auto error = Codec<bool>::decode(on, j, refs)) return error;
        component(self)->setEnabled(on);
        return {};
    };
    return f;
}

} // namespace qf
