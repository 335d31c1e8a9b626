/*
 * Walks a parsed scene document depth first, making objects and components as it meets them, and
 * sets component fields once the whole tree stands, so a field may refer to something later in the
 * file. The walk leaves one record per component in built_, pointing into the document and into
 * places_, and the two later passes loop over those records. A problem does not stop the build: it
 * goes into errors_ with its JSON pointer, the bad part is skipped and the walk goes on. The
 * document must stay alive and unchanged until build() returns.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneFilePointer.h"
#include "platform/scene/SceneRefCodec.h"

#include <initializer_list>
#include <string_view>

namespace qf {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// Reports every key of `json` not in `known`.
template <class Report>
void checkKeys(const Json& json, std::initializer_list<std::string_view> known, Report&& report) {
    // Callers check that `json` is an object first; on an array items() would hand out the indexes
    // as keys and each would be reported as unknown.
    for (const auto& [key, value] : json.items()) {
        bool listed = false;
        for (auto k : known) listed = listed || k == key;
        if (!listed) report(key, "unknown key " + inQuotes(key));
    }
}

/// Components are made with Engine::current(); the build's engine must be it for the duration.
class CurrentEngineScope {
public:
    // previous_ is read in the initializer list, before the body switches engines; the other way
    // round it would remember the build's own engine.
    explicit CurrentEngineScope(Engine& engine) : previous_(Engine::currentOrNull()) { engine.makeCurrent(); }
    ~CurrentEngineScope() {
        if (previous_) previous_->makeCurrent();
    }
    // A copy would switch back to the previous engine a second time, when its own life ends.
    CurrentEngineScope(const CurrentEngineScope&) = delete;
    CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

private:
    Engine* previous_;
};

} // namespace

// The engine and the project are held by reference, so both must outlive the builder.
SceneBuilder::SceneBuilder(Engine& engine, const ProjectSettings& project, std::string file)
    : engine_(engine), project_(project), file_(std::move(file)) {}

void SceneBuilder::error(std::string pointer, std::string reason) {
    errors_.push_back({file_, std::move(pointer), std::move(reason)});
}

// The key is escaped as a pointer step: a place "/objects/3" with key "tag" gives
// "/objects/3/tag", and with an empty key the error is at "/objects/3" itself.
void SceneBuilder::error(const JsonPlace& at, std::string_view key, std::string reason) {
    error(at.pointer() + (key.empty() ? std::string() : pointerStep(std::string(key))), std::move(reason));
}

// Appending to a deque leaves references to its elements valid, so the returned place, and the
// children that refer to it, hold until places_ is cleared. A vector would move them as it grew.
const JsonPlace& SceneBuilder::place(const JsonPlace& parent, std::string_view key) {
    return places_.emplace_back(parent, key);
}

const JsonPlace& SceneBuilder::place(const JsonPlace& parent, std::size_t index) {
    return places_.emplace_back(parent, index);
}

BuiltScene SceneBuilder::build(const Json& document, const std::string& sceneName) {
    CurrentEngineScope scope(engine_);
    built_.clear();
    errors_.clear();
    places_.clear();
    places_.emplace_back(); // the top of the file
    objectCount_ = 0;
    BuiltScene out;
    out.root = engine_.makeContainer(sceneName);
    out.templates = engine_.makeContainer(std::string(templatesContainerName));
    // A document of the wrong kind still runs through the rest of the function: with no components
    // built, the field pass has nothing to do, and the caller gets two empty containers and the
    // error.
    if (!document.is_object()) {
        error("", "expected an object with \"objects\", got " + jsonKindName(document));
    } else {
        checkKeys(document, {"objects", "templates"}, [&](auto k, auto r) { error(places_.front(), k, r); });
        // buildList() passes over a missing key in silence, which suits the optional "templates";
        // the required "objects" needs its own check here.
        if (!document.contains("objects")) error("/objects", "a scene needs a list of \"objects\"");
        buildList(document, "objects", *out.root);
        buildList(document, "templates", *out.templates);
    }
    // Fields are set even after a structural error, so one run reports the typos of the whole file;
    // validate() only sees a scene that built cleanly.
    setFields(SceneRefCodec({out.root.get(), &engine_.keptRoot(), out.templates.get()}));
    if (errors_.empty()) validate();
    out.errors = std::move(errors_);
    out.objectCount = objectCount_;
    // These records point into the caller's document and the scene just handed over, so they are
    // dropped before either can go away.
    built_.clear();
    places_.clear();
    return out;
}

void SceneBuilder::buildList(const Json& document, const char* key, SceneObject& container) {
    auto it = document.find(key);
    if (it == document.end()) return;
    const JsonPlace& at = place(places_.front(), key);
    if (!it->is_array()) return error(at, {}, "expected a list of objects, got " + jsonKindName(*it));
    for (std::size_t i = 0; i < it->size(); ++i) buildObject((*it)[i], container, place(at, i));
}

void SceneBuilder::buildObject(const Json& json, SceneObject& parent, const JsonPlace& at) {
    if (!json.is_object()) return error(at, {}, "expected an object, got " + jsonKindName(json));
    checkKeys(json,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
              [&](auto k, auto r) { error(at, k, r); });
    // A missing or mistyped name is reported, but the object is still made with an empty name, so
    // that its settings, components and children are checked in the same run.
    std::string name;
    auto nameIt = json.find("name");
    if (nameIt == json.end()) {
        error(at, {}, "an object needs a \"name\"");
    } else if (!nameIt->is_string()) {
        error(at, "name", "expected a name, got " + jsonKindName(*nameIt));
    } else {
        name = nameIt->get<std::string>();
    }
    SceneObject& object = engine_.createObject(std::move(name), &parent);
    // Counts nested objects and templates too, not just the top level of "objects".
    ++objectCount_;
    readObjectSettings(json, object, at);
    readTransform(json, object, at);
    // Components before children, so that attach order (and with it update order) is file order.
    buildChildren(json, "components", object, at);
    buildChildren(json, "children", object, at);
}

// Each setting is optional and a bad one leaves the object's own value as it was. The early return
// for "active" skips nothing, because it is the last one read.
void SceneBuilder::readObjectSettings(const Json& json, SceneObject& object, const JsonPlace& at) {
    if (auto it = json.find("tag"); it != json.end()) {
        if (!it->is_string()) {
            error(at, "tag", "expected a tag, got " + jsonKindName(*it));
        } else if (!project_.knowsTag(it->get_ref<const std::string&>())) {
            error(at, "tag",
                  "unknown tag " + inQuotes(it->get<std::string>()) + " (project.json lists the tags)");
        } else {
            object.tag = it->get<std::string>();
        }
    }
    if (auto it = json.find("layer"); it != json.end()) readLayer(*it, object, at);
    if (auto it = json.find("active"); it != json.end()) {
        if (!it->is_boolean()) return error(at, "active", "expected true or false, got " + jsonKindName(*it));
        // The container is not live, so this only records the flag.
        object.setActive(it->get<bool>());
    }
}

void SceneBuilder::readLayer(const Json& value, SceneObject& object, const JsonPlace& at) {
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // ends in the last branch as a wrong kind.
    if (value.is_number_integer()) {
        auto layer = jsonInteger(value);
        // The range is checked before the cast to int, so a huge number cannot be cut down to a
        // valid layer: 31 passes, while 32 and -1 are reported.
        if (!layer || *layer < 0 || *layer >= ProjectSettings::layerCount)
            return error(at, "layer", "a layer is 0 to 31, got " + value.dump());
        object.setLayer(static_cast<int>(*layer));
    } else if (value.is_string()) {
        int layer = project_.layerNamed(value.get_ref<const std::string&>());
        if (layer < 0)
            return error(at, "layer", "unknown layer " + value.dump() + " (project.json names the layers)");
        object.setLayer(layer);
    } else {
        error(at, "layer", "expected a layer number or name, got " + jsonKindName(value));
    }
}

void SceneBuilder::readTransform(const Json& json, SceneObject& object, const JsonPlace& at) {
    NoRefCodec none;
    Node& node = object.node();
    // `value` starts as a copy of the node's current setting, and its type picks the Codec. The
    // setter runs after a successful decode, so a half-read value does not reach the node, and a
    // missing key leaves it alone. The keys are fixed words without "~" or "/", so they need no
    // escaping.
    auto read = [&](const char* key, auto value, auto set) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (auto e = Codec<decltype(value)>::decode(value, *it, none)) {
            error(at.pointer() + "/" + key + e->pointer, e->reason);
            return;
        }
        (node.*set)(value);
    };
    read("position", node.localPosition(), &Node::setLocalPosition);
    read("rotation", node.localRotation(), &Node::setLocalRotation);
    read("scale", node.localScale(), &Node::setLocalScale);
}

void SceneBuilder::buildChildren(const Json& json, const char* key, SceneObject& object,
                                 const JsonPlace& at) {
    auto it = json.find(key);
    if (it == json.end()) return;
    const JsonPlace& listAt = place(at, key);
    if (!it->is_array()) return error(listAt, {}, "expected a list, got " + jsonKindName(*it));
    // One loop serves both lists; the key decides whether an entry becomes a component of the
    // object or a child below it, which recurses through buildObject().
    bool components = std::string_view(key) == "components";
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& item = (*it)[i];
        components ? buildComponent(item, object, place(listAt, i))
                   : buildObject(item, object, place(listAt, i));
    }
}

// Without a usable type there is nothing to check the fields against, so those errors return
// before a component is added or recorded.
void SceneBuilder::buildComponent(const Json& json, SceneObject& object, const JsonPlace& at) {
    if (!json.is_object()) return error(at, {}, "expected a component object, got " + jsonKindName(json));
    checkKeys(json, {"type", "enabled", "fields"}, [&](auto k, auto r) { error(at, k, r); });
    auto typeIt = json.find("type");
    if (typeIt == json.end()) return error(at, {}, "a component needs a \"type\"");
    if (!typeIt->is_string()) return error(at, "type", "expected a type name, got " + jsonKindName(*typeIt));
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = engine_.types().find(typeName);
    if (!type) return error(at, "type", "unknown component type " + inQuotes(typeName));
    if (!type->create) return error(at, "type", inQuotes(typeName) + " is abstract and cannot be added");
    Component& component = object.addComponent(*type);
    if (auto it = json.find("enabled"); it != json.end()) {
        // A bad "enabled" does not return, so that the fields of the same component are still
        // checked.
        if (!it->is_boolean())
            error(at, "enabled", "expected true or false, got " + jsonKindName(*it));
        else
            component.setEnabled(it->get<bool>());
    }
    const Json* fields = nullptr;
    if (auto it = json.find("fields"); it != json.end()) {
        if (!it->is_object())
            error(at, "fields", "expected an object of fields, got " + jsonKindName(*it));
        else
            fields = &*it;
    }
    // Recorded even without usable fields, since validate() must ask this component too. Keeping
    // the address of `at` works because buildChildren() passes a place stored in places_; a
    // temporary would dangle by the time fields are set.
    built_.push_back({&component, fields, &at});
}

void SceneBuilder::setFields(const RefCodec& refs) {
    for (const Built& b : built_) {
        // A component without a "fields" object also gets no onFieldsChanged() call.
        if (!b.fields) continue;
        const ComponentType& type = b.component->type();
        void* self = type.self(b.component);
        for (const auto& [key, value] : b.fields->items()) {
            const FieldInfo* field = type.field(key);
            if (!field) {
                error(b.place->pointer() + "/fields" + pointerStep(key),
                      "unknown field " + inQuotes(key) + " of " + type.name);
                // Goes on with the next key, so several misspelt fields of one component are all
                // reported.
                continue;
            }
            if (auto e = field->decode(self, value, refs))
                error(b.place->pointer() + "/fields" + pointerStep(key) + e->pointer, e->reason);
        }
        // Called once per component after its last field, so it sees them together and not half
        // set. It also runs when some fields failed to decode.
        b.component->onFieldsChanged();
    }
}

void SceneBuilder::validate() {
    std::vector<std::string> problems;
    for (const Built& b : built_) {
        // The list is shared by all rounds of the loop; without the clear, one component's
        // problems would be reported again under the next.
        problems.clear();
        b.component->validate(problems);
        for (auto& p : problems) error(*b.place, {}, b.component->type().name + ": " + p);
    }
}

} // namespace qf
