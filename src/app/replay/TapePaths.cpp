/*
 * Turns a scene object into the path text a tape stores and finds the object again from that text,
 * with both functions using "~/" to mark the kept root.
 */
#include "app/replay/TapePaths.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace qf {

namespace {

constexpr std::string_view keptPrefix = "~/";

} // namespace

std::string tapePath(Engine& engine, const SceneObject& object) {
    const SceneObject* top = &object;
    while (top->parent() && !top->parent()->isContainer()) top = top->parent();
    const bool kept = top->parent() == &engine.keptRoot();
    return (kept ? std::string(keptPrefix) : std::string()) + object.path();
}

SceneObject* objectAtTapePath(Engine& engine, const std::string& path) {
    std::string_view rest = path;
    SceneObject* at = &engine.sceneRoot();
    if (rest.starts_with(keptPrefix)) {
        at = &engine.keptRoot();
        rest.remove_prefix(keptPrefix.size());
    }
    // "HUD/PickupButton" looks up "HUD", then "PickupButton" below it; a name not found leaves
    // `at` null and ends the walk.
    while (at && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        at = at->findChild(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // An empty path, or "~/" alone, never leaves its root, and a root does not count as a named
    // object.
    return at == &engine.sceneRoot() || at == &engine.keptRoot() ? nullptr : at;
}

} // namespace qf
