// Engine::instantiate: copies a template's subtree. The copy is built in a container that is not
// live, so no hook runs while fields are copied; moving it below its parent then wakes it.

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"

#include <unordered_map>

namespace qf {

namespace {

/// References to objects inside the template point to their copies; others stay as they are.
class CopyRefCodec final : public RefCodec {
public:
    CopyRefCodec(ObjectTable& table, const std::unordered_map<const SceneObject*, SceneObject*>& copies)
        : table_(table), copies_(copies) {}

    // Writes the target as [slot, serial], swapping in the copy's handle when the target lies
    // inside the template. The swap happens here, so decode only has to resolve what it reads.
    Json encode(const SceneObject* target) const override {
        if (!target) return nullptr;
        auto it = copies_.find(target);
        const SceneObject* named = it != copies_.end() ? it->second : target;
        return Json::array({named->handle().slot, named->handle().serial});
    }
    SceneObject* decode(const Json& value, std::string& error) const override {
        if (value.is_null()) return nullptr;
        Handle h{value[0].get<std::uint32_t>(), value[1].get<std::uint64_t>()};
        // The table holds components as well as scene objects; the checked cast turns a handle of
        // any other kind into null, which is then reported like a dead one.
        auto* object = dynamic_cast<SceneObject*>(table_.resolve(h));
        if (!object) error = "the referenced object is gone";
        return object;
    }

private:
    ObjectTable& table_;
    const std::unordered_map<const SceneObject*, SceneObject*>& copies_;
};

// Builds objects and components for the whole subtree without their described fields. Those wait
// for copyFields, because a field may refer to an object that is cloned later, and encoding it
// needs the complete map.
SceneObject& cloneStructure(Engine& engine, const SceneObject& source, SceneObject& parent,
                            std::unordered_map<const SceneObject*, SceneObject*>& copies) {
    SceneObject& copy = engine.createObject(source.name, &parent);
    copy.tag = source.tag;
    copy.setLayer(source.layer());
    copy.setActive(source.activeSelf());
    copy.node().setLocalPosition(source.node().localPosition());
    copy.node().setLocalRotation(source.node().localRotation());
    copy.node().setLocalScale(source.node().localScale());
    for (const auto& c : source.components()) {
        // A type without a factory cannot be added to the copy. copyFields skips the same ones,
        // which keeps the two component lists in step.
        if (!c->type().create) continue;
        Component& added = copy.addComponent(c->type());
        added.setEnabled(c->enabled());
    }
    copies[&source] = &copy;
    for (const auto& child : source.children()) cloneStructure(engine, *child, copy, copies);
    return copy;
}

void copyFields(const std::unordered_map<const SceneObject*, SceneObject*>& copies, const RefCodec& refs,
                Log& log) {
    for (const auto& [source, copy] : copies) {
        const auto& from = source->components();
        const auto& to = copy->components();
        // i walks the source and j the copy, and j moves only for components that were cloned.
        // With A, B, C where B has no factory, C is at i = 2 and pairs with j = 1.
        for (std::size_t i = 0, j = 0; i < from.size() && j < to.size(); ++i) {
            Component& src = *from[i];
            if (!src.type().create) continue;
            Component& dst = *to[j++];
            for (const FieldInfo& field : src.type().description->fields) {
                Json value = field.encode(src.type().self(&src), refs);
                // A field that fails is logged and the loop goes on, so one bad reference does not
                // stop the rest of the copy.
                if (auto error = field.decode(dst.type().self(&dst), value, refs)) {
                    log.error("instantiate: " + source->name + " " + src.type().name + "." + field.name +
                              ": " + error->reason);
                }
            }
            dst.onFieldsChanged();
        }
    }
}

} // namespace

SceneObject& Engine::instantiate(const SceneObject& templ, SceneObject* parent) {
    auto workshop = makeContainer("instantiate");
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    SceneObject& copy = cloneStructure(*this, templ, *workshop, copies);
    CopyRefCodec refs(objects_, copies);
    copyFields(copies, refs, log_);
    // World pose is not kept here: the copied local pose now counts relative to the new parent, or
    // to the scene root when none is given.
    copy.setParent(parent ? *parent : *sceneRoot_, false);
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& templ, SceneObject* parent, const glm::vec3& position,
                                 const glm::quat& rotation) {
    auto workshop = makeContainer("instantiate");
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    SceneObject& copy = cloneStructure(*this, templ, *workshop, copies);
    CopyRefCodec refs(objects_, copies);
    copyFields(copies, refs, log_);
    // Place it in the workshop first, so that waking hooks already see the final pose.
    copy.node().setLocalPosition(position);
    copy.node().setLocalRotation(rotation);
    SceneObject& target = parent ? *parent : *sceneRoot_;
    // The pose given is a world pose, and below the workshop container local equals world. Keeping
    // world converts it: position (12,0,0) under an unrotated, unscaled parent at (10,0,0) becomes
    // local (2,0,0).
    copy.setParent(target, true);
    return copy;
}

} // namespace qf
