#pragma once
// SceneObject: a named object of a scene with a tag, a layer, its own active flag, a Node and the
// components it owns. It owns its children, so a subtree goes as one. Every scene (and the set of
// objects kept across loads) hangs below a hidden container object that game code never sees:
// `node().parent()` is none at the top of a scene.
//
// Build objects through Engine (createObject, instantiate) so they join a scene and get their
// lifecycle hooks; activation and component changes run the hooks at once, inside the call.

#include "platform/core/Node.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Component;
class ComponentType;
class TypeRegistry;

TypeRegistry& typesOf(Engine& engine);

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// 0..31. The object's components hear of a change (Component::onFieldsChanged).
    void setLayer(int layer);

    Node& node() { return node_; }
    const Node& node() const { return node_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Runs onCreate (first time), onEnable or onDisable on every component below whose state
    /// changes, inside the call; deactivation also stops those components' routines.
    void setActive(bool active);

    // Components, in attach order.
    template <class T>
    T* component() const;
    template <class T>
    T* componentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> componentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* componentInParent() const;
    template <class T>
    T& addComponent();
    Component& addComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The HookBits of all its components together, so that a call none of them overrides can be
    /// skipped without looking at each.
    unsigned componentHooks() const { return componentHooks_; }

    // Hierarchy. Children are in order; a new child goes last.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(std::string_view childName) const;
    /// Moves this object (with its subtree) below `newParent`; keeps the world pose when asked.
    void setParent(SceneObject& newParent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    bool isContainer() const { return container_; }
    /// The "/"-separated path from the top of its scene.
    std::string path() const;
    /// The same into `out`, which keeps its storage: no allocation once it is long enough.
    void pathInto(std::string& out) const;

    bool compareTag(std::string_view t) const { return tag == t; }
    bool isBeingDestroyed() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    template <class T, class Visit>
    bool visitInChildren(bool includeInactive, Visit&& visit) const;

    Node node_;
    int layer_ = 0;
    unsigned componentHooks_ = 0; ///< components leave only with their object, so it only grows
    bool active_ = true;
    bool container_ = false;
    bool live_ = false; ///< containers only: its objects take part in the running game
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace qf

#include "platform/core/SceneObject.inl"
