#include "app/replay/StateHash.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeDescription.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>

namespace qf {

namespace {

constexpr std::uint64_t fnvBasis = 1469598103934665603ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

struct Fnv {
    std::uint64_t h = fnvBasis;
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * fnvPrime;
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("", 1); // ends it, so "ab"+"c" is not "a"+"bc"
    }
    template <class T>
    void floats(const T& v, int count) {
        for (int i = 0; i < count; ++i) {
            float f = v[i];
            bytes(&f, sizeof f);
        }
    }
};

// References by their target's path, as a scene file writes them.
class PathRefs final : public RefCodec {
public:
    Json encode(const SceneObject* target) const override { return target ? Json(target->path()) : Json(); }
    SceneObject* decode(const Json&, std::string& error) const override {
        error = "not read back";
        return nullptr;
    }
};

// The object's own part ("node": name, tag, flags and local pose) and one part per component (its
// type's name, "Type#1" for a second of a type), each hashed alone, then the whole from the parts.
void hashObject(const SceneObject& o, const PathRefs& refs, ObjectHash& out) {
    Fnv own;
    own.text(o.name);
    own.text(o.tag);
    const int flags[2] = {o.activeSelf() ? 1 : 0, o.layer()};
    own.bytes(flags, sizeof flags);
    const Node& n = o.node();
    own.floats(n.localPosition(), 3);
    const glm::quat& q = n.localRotation();
    const float rotation[4] = {q.x, q.y, q.z, q.w};
    own.floats(rotation, 4);
    own.floats(n.localScale(), 3);
    out.parts.push_back({"node", own.h});
    std::map<std::string, int> seen;
    for (const auto& c : o.components()) {
        const ComponentType& type = c->type();
        Fnv part;
        if (type.description && type.self) {
            const void* self = type.self(c.get());
            for (const FieldInfo& field : type.description->fields)
                part.text(field.encode(self, refs).dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        const int index = seen[type.name]++;
        out.parts.push_back({index > 0 ? type.name + "#" + std::to_string(index) : type.name, part.h});
    }
    Fnv whole;
    for (const auto& [name, hash] : out.parts) {
        whole.text(name);
        whole.bytes(&hash, sizeof hash);
    }
    out.hash = whole.h;
}

void visit(const SceneObject& o, const std::string& parentPath, const PathRefs& refs, StateHashes& out) {
    // Children that share a name are told apart by their place among their siblings.
    std::map<std::string, int> seen;
    for (const auto& child : o.children()) {
        const int index = seen[child->name]++;
        std::string path = parentPath + child->name;
        if (index > 0) path += "#" + std::to_string(index);
        ObjectHash& hashed = out.objects.emplace_back();
        hashed.path = path;
        hashObject(*child, refs, hashed);
        visit(*child, path + "/", refs, out);
    }
}

} // namespace

StateHashes hashState(Engine& engine) {
    StateHashes state;
    const PathRefs refs;
    visit(engine.sceneRoot(), "", refs, state);
    visit(engine.keptRoot(), "~/", refs, state);
    Fnv all;
    for (const ObjectHash& o : state.objects) {
        all.text(o.path);
        all.bytes(&o.hash, sizeof o.hash);
    }
    state.combined = all.h;
    return state;
}

} // namespace qf
