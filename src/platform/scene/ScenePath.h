#pragma once
// Scene paths: how scene files, scenarios and tools name an object. Steps are separated by "/" and
// start at the top of the loaded scene: "HUD/PopupGameStart". A step "#i" is the i-th child
// (from 0), for copies that share a name: "HUD/Rows/#2". A leading "~/" starts at the objects
// kept across loads, a leading "$" at the loaded scene's templates ("$Enemy/Gun").
//
//   SceneObject* popup = resolveScenePath(engine, "HUD/PopupGameStart"); // nullptr when missing
//   std::string back = scenePathOf(*popup);                             // resolves to popup again

#include <string>
#include <string_view>

namespace qf {

class Engine;
class SceneObject;

/// The containers the three kinds of path start from; any may be null (no such objects).
struct ScenePathRoots {
    const SceneObject* scene = nullptr;
    const SceneObject* kept = nullptr;
    const SceneObject* templates = nullptr;
};

/// The loaded scene, the kept objects and the loaded scene's templates of `engine`.
ScenePathRoots liveSceneRoots(Engine& engine);

/// Follows `path` from the root its prefix picks; on failure `why` (when given) says which step.
SceneObject* resolveScenePath(const ScenePathRoots& roots, std::string_view path, std::string* why = nullptr);
SceneObject* resolveScenePath(Engine& engine, std::string_view path);

/// A path that resolves back to `object` from `roots`: "#i" where a sibling shares the name (or the
/// name could not be read back as one step), "~/" below the kept objects, "$" below the templates.
/// Empty for a container itself.
std::string scenePathOf(const ScenePathRoots& roots, const SceneObject& object);
std::string scenePathOf(const SceneObject& object);

} // namespace qf
