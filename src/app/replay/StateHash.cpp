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

std::uint64_t hashObject(const SceneObject& o, const PathRefs& refs) {
    Fnv f;
    f.text(o.name);
    f.text(o.tag);
    const int flags[2] = {o.activeSelf() ? 1 : 0, o.layer()};
    f.bytes(flags, sizeof flags);
    const Node& n = o.node();
    f.floats(n.localPosition(), 3);
    const glm::quat& q = n.localRotation();
    const float rotation[4] = {q.x, q.y, q.z, q.w};
    f.floats(rotation, 4);
    f.floats(n.localScale(), 3);
    for (const auto& c : o.components()) {
        const ComponentType& type = c->type();
        f.text(type.name);
        if (!type.description || !type.self) continue;
        const void* self = type.self(c.get());
        for (const FieldInfo& field : type.description->fields)
            f.text(field.encode(self, refs).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    return f.h;
}

void visit(const SceneObject& o, const std::string& parentPath, const PathRefs& refs, StateHashes& out) {
    // Children that share a name are told apart by their place among their siblings.
    std::map<std::string, int> seen;
    for (const auto& child : o.children()) {
        const int index = seen[child->name]++;
        std::string path = parentPath + child->name;
        if (index > 0) path += "#" + std::to_string(index);
        out.objects.push_back({path, hashObject(*child, refs)});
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
