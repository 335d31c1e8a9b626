/*
 * Translates between textual paths and objects, in both directions, over a set of root containers.
 * Resolving strips a prefix to choose the container, then descends one child per step and stops
 * with a reason at the first step that fails. Writing climbs the parents up to a container and
 * emits the steps top down, using a name where the resolver would read it back as the same object
 * and an index elsewhere. The two directions must agree: a change to how steps or prefixes are
 * read needs the matching change in nameReadsBack.
 */
#include "platform/scene/ScenePath.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <charconv>
#include <vector>

namespace qf {

namespace {

std::string quotedPath(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// "#i" as an index; none for any other step.
std::optional<std::size_t> indexStep(std::string_view step) {
    // A lone "#" is treated as a name.
    if (step.size() < 2 || step[0] != '#') return std::nullopt;
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
    // The number must fill the rest of the step: "#2" gives 2, while "#2x", "#-1" and an
    // overflowing number give none and are looked up as names.
    if (ec != std::errc() || end != step.data() + step.size()) return std::nullopt;
    return index;
}

SceneObject* childByStep(const SceneObject& parent, std::string_view step) {
    // An index past the last child gives null; there is no second try by name.
    if (auto index = indexStep(step)) {
        const auto& children = parent.children();
        return *index < children.size() ? children[*index].get() : nullptr;
    }
    return parent.findChild(step);
}

SceneObject* followSteps(const SceneObject& start, std::string_view path, std::string* why) {
    auto fail = [&](std::string reason) -> SceneObject* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (path.empty()) return fail("empty path");
    const SceneObject* at = &start;
    std::size_t begin = 0;
    // The <= allows one more round after a trailing slash, so "HUD/" meets an empty step and fails
    // instead of resolving to HUD. Plain "HUD" leaves begin at 4, past its size of 3, and ends the
    // loop.
    while (begin <= path.size()) {
        std::size_t slash = path.find('/', begin);
        std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        std::string_view step = path.substr(begin, end - begin);
        if (step.empty()) return fail("empty step in " + quotedPath(path));
        SceneObject* next = childByStep(*at, step);
        if (!next) {
            // Cuts the slash before the failed step too: if "#9" fails in "HUD/Rows/#9", the owner
            // reads "HUD/Rows". The first step has no owner in the path, hence "the top".
            std::string owner = at == &start ? "the top" : quotedPath(path.substr(0, begin - 1));
            return fail(owner + " has no child " + quotedPath(step));
        }
        at = next;
        begin = end + 1;
    }
    return const_cast<SceneObject*>(at);
}

bool sharesName(const SceneObject& object) {
    if (!object.parent()) return false;
    for (const auto& sibling : object.parent()->children())
        if (sibling.get() != &object && sibling->name == object.name) return true;
    return false;
}

/// Whether the name, written as a step, would read back as this object.
bool nameReadsBack(const SceneObject& object, bool first) {
    const std::string& name = object.name;
    // A slash would split the name into two steps, and a leading '#' could be read as an index.
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '#') return false;
    // The prefixes count just at the start of a path, so deeper steps may keep such names.
    if (first && (name[0] == '~' || name[0] == '$')) return false;
    return !sharesName(object);
}

} // namespace

ScenePathRoots liveSceneRoots(Engine& engine) {
    return {&engine.sceneRoot(), &engine.keptRoot(), engine.service<SceneManager>().templatesRoot()};
}

SceneObject* resolveScenePath(const ScenePathRoots& roots, std::string_view path, std::string* why) {
    const SceneObject* start = roots.scene;
    std::string_view rest = path;
    // Without the slash, "~" is part of an ordinary name. A bare "~/" or "$" leaves nothing to
    // follow and fails as an empty path.
    if (rest.starts_with("~/")) {
        start = roots.kept;
        rest.remove_prefix(2);
    } else if (rest.starts_with("$")) {
        start = roots.templates;
        rest.remove_prefix(1);
        if (!start) {
            if (why) *why = "no templates here for " + quotedPath(path);
            return nullptr;
        }
    }
    if (!start) {
        if (why) *why = "nothing to look " + quotedPath(path) + " up in";
        return nullptr;
    }
    return followSteps(*start, rest, why);
}

SceneObject* resolveScenePath(Engine& engine, std::string_view path) {
    return resolveScenePath(liveSceneRoots(engine), path);
}

std::string scenePathOf(const ScenePathRoots& roots, const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    const SceneObject* o = &object;
    for (; o && !o->isContainer(); o = o->parent()) chain.push_back(o);
    std::string out;
    if (o && o == roots.kept) out = "~/";
    if (o && o == roots.templates) out = "$";
    // The chain was collected from the object upwards, so it is read backwards. Testing before the
    // decrement keeps the unsigned index from wrapping, also for an empty chain.
    for (std::size_t i = chain.size(); i-- > 0;) {
        const SceneObject& step = *chain[i];
        bool first = i + 1 == chain.size();
        if (!first) out += '/';
        // The second of two "Row" children below "HUD" becomes "HUD/#1".
        out += nameReadsBack(step, first) ? step.name : "#" + std::to_string(step.siblingIndex());
    }
    return out;
}

std::string scenePathOf(const SceneObject& object) {
    return scenePathOf(liveSceneRoots(object.engine()), object);
}

} // namespace qf
