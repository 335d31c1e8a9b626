/*
 * Turns a scenario path into a scene object. A path without a leading '@' goes straight to
 * resolveScenePath over the live roots. A path with one is split by ComponentPath::parse and then
 * narrowed in turn: the type, its components in the scene, one of them, an optional reference
 * field with an optional list entry, and an optional rest walked below the object reached. A step
 * that finds nothing ends the search with a message quoting the path, and only a component path
 * that cannot be split is marked malformed.
 */
#include "app/scenario/ScenarioPaths.h"

#include "app/scenario/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/scene/ScenePath.h"

#include <charconv>
#include <optional>
#include <vector>

namespace qf {

namespace {

// Notes each object a field names and writes its number in the list, so the encoded JSON shows
// which entry is which object.
class CollectingRefCodec final : public RefCodec {
public:
    Json encode(const SceneObject* target) const override {
        // A null target is noted as well, so an unset reference still gets its own number and can
        // later be told apart from a field that is no reference.
        seen.push_back(target);
        return seen.size() - 1;
    }
    SceneObject* decode(const Json&, std::string& error) const override {
        error = "read only";
        return nullptr;
    }
    // Mutable because encode is const in RefCodec but has to record what it is given.
    mutable std::vector<const SceneObject*> seen;
};

// Reads "[i]" at `at`, moving past it; nothing (and `at` unchanged) when there is none.
std::optional<std::size_t> readIndex(std::string_view text, std::size_t& at, bool& bad) {
    if (at >= text.size() || text[at] != '[') return std::nullopt;
    std::size_t close = text.find(']', at);
    std::size_t index = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + (close == std::string_view::npos ? text.size() : close);
    auto [end, ec] = std::from_chars(first, last, index);
    // The brackets must hold digits and nothing else: "[]", "[-1]", "[1x]", a missing ']' and a
    // number too large for size_t all set `bad`, and the index returned then means nothing.
    bad = close == std::string_view::npos || ec != std::errc() || end != last;
    at = close == std::string_view::npos ? text.size() : close + 1;
    return index;
}

std::size_t nameEnd(std::string_view text, std::size_t from, std::string_view stops) {
    std::size_t end = text.find_first_of(stops, from);
    return end == std::string_view::npos ? text.size() : end;
}

} // namespace

struct ScenarioPathResolver::ComponentPath {
    // The views point into the path given to parse, so that text must outlive this struct.
    std::string_view typeName;
    std::optional<std::size_t> index;
    std::string_view field;
    std::optional<std::size_t> entry;
    std::string_view rest;

    // "@Type[i].field[j]/rest"; false when written wrong.
    bool parse(std::string_view path) {
        bool bad = false;
        // Starts at 1 to skip the '@'. "@HudManager.panel[2]/Title" gives typeName "HudManager",
        // field "panel", entry 2 and rest "Title".
        std::size_t at = nameEnd(path, 1, "[./");
        typeName = path.substr(1, at - 1);
        index = readIndex(path, at, bad);
        if (!bad && at < path.size() && path[at] == '.') {
            std::size_t end = nameEnd(path, at + 1, "[/");
            field = path.substr(at + 1, end - at - 1);
            at = end;
            entry = readIndex(path, at, bad);
            if (field.empty()) return false;
        }
        if (!bad && at < path.size()) {
            // Only a '/' with something after it may follow, so "@Type/" and "@Type[0]x" are
            // malformed.
            if (path[at] != '/' || at + 1 == path.size()) return false;
            rest = path.substr(at + 1);
        }
        return !bad && !typeName.empty();
    }
};

std::string quotedPathOf(const SceneObject& object) {
    return quotedText(scenePathOf(object));
}

ScenarioPathResolver::Result ScenarioPathResolver::resolve(std::string_view path) const {
    if (path.starts_with("@")) return resolveComponentPath(path);
    std::string why;
    if (SceneObject* found = resolveScenePath(liveSceneRoots(engine_), path, &why)) return {found, "", false};
    return {nullptr, "no object at " + quotedText(path) + ": " + why, false};
}

ScenarioPathResolver::Result ScenarioPathResolver::resolveComponentPath(std::string_view path) const {
    auto fail = [&](std::string why, bool malformed = false) {
        return Result{nullptr, "no object at " + quotedText(path) + ": " + why, malformed};
    };
    ComponentPath p;
    if (!p.parse(path)) {
        return Result{nullptr, "the path " + quotedText(path) + " is not of the form @Type[i].field[j]/rest",
                      true};
    }
    const ComponentType* type = engine_.types().find(p.typeName);
    if (!type) return fail("no component type " + quotedText(p.typeName) + " is registered");

    std::vector<Component*> matches;
    engine_.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (type->isInstance(c.get())) matches.push_back(c.get());
    });
    if (matches.empty()) return fail("the scene has no " + type->name);
    // Several matches without an index are an error rather than a silent pick of the first.
    if (!p.index && matches.size() > 1)
        return fail("the scene has " + std::to_string(matches.size()) + " of " + type->name +
                    "; pick one with [i]");
    if (p.index && *p.index >= matches.size())
        return fail("the scene has only " + std::to_string(matches.size()) + " of " + type->name);
    Component* component = matches[p.index.value_or(0)];
    SceneObject* object = &component->object();

    if (!p.field.empty()) {
        const FieldInfo* field = type->field(p.field);
        if (!field) return fail(type->name + " has no field " + quotedText(p.field));
        CollectingRefCodec refs;
        // The encoded value holds positions in refs.seen: a list of A, nothing and B can come out
        // as [0,1,2], and entry 2 then leads to B.
        Json value = field->encode(type->self(component), refs);
        if (p.entry) {
            if (!value.is_array()) return fail(quotedText(p.field) + " is not a list");
            if (*p.entry >= value.size())
                return fail(quotedText(p.field) + " has only " + std::to_string(value.size()) + " entries");
            value = Json(value[*p.entry]);
        }
        // The bound matters for plain number fields: they add nothing to refs.seen, so their value
        // cannot pass for a position.
        if (!value.is_number_unsigned() || value.get<std::size_t>() >= refs.seen.size())
            return fail(quotedText(p.field) + " is not a reference" + (p.entry ? " list" : ""));
        object = const_cast<SceneObject*>(refs.seen[value.get<std::size_t>()]);
        if (!object) return fail(quotedText(p.field) + (p.entry ? " entry" : "") + " refers to nothing");
    }
    if (p.rest.empty()) return {object, "", false};
    std::string why;
    // With the found object as the only root set, the rest is looked up below it.
    if (SceneObject* found = resolveScenePath(ScenePathRoots{.scene = object}, p.rest, &why))
        return {found, "", false};
    return fail("below " + quotedText(scenePathOf(*object)) + ", " + why);
}

} // namespace qf
