#pragma once
// SceneManager: reads assets/project.json (build order, tags, layers, collision matrix, app
// identifier), loads scene files and switches scenes.
//
// - loadNow: builds and installs a scene at once (start-up, tests, the scenario `load` command);
//   not from inside a component's hook, whose scene it would tear down under it: use load.
// - load: the plain load; the switch happens at the end of the current frame.
// - loadAsync: the background load; its progress rises each frame (by a settable step when
//   headless) and reaches 1 over at least two frames; its done flag shows for one frame while the
//   old scene still runs, which switches at that frame's end.
// A scene that fails to load is rejected with file, JSON pointer and reason, and nothing of the
// running scene is torn down. A name the build list lacks logs an error and changes nothing.
// The newest load request wins: a plain or background load still waiting is dropped (with a
// warning; a dropped background request reads failed and done).
//
// The project is read on first need when loadProject was not called. The file format is
// described in docs/scene-format.md.

#include "platform/core/EngineService.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoadRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Engine;
class SceneObject;

/// A rule of the game that `check` applies to a scene that built cleanly: it looks at the
/// scene's objects (below `root`, nothing has run) and adds errors. An error's file may be left
/// empty (the checked file is filled in); sceneFilePointer() gives the pointer of an object,
/// component or field.
using SceneRule = std::function<void(const SceneObject& root, std::vector<SceneError>& errors)>;

class SceneManager : public EngineService {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Reads `assets/project.json`; on failure the error names the file and the problem.
    std::optional<SceneError> loadProject();
    const ProjectSettings& project() const;
    /// Called with the project each time it is read (the physics takes its collision matrix).
    void onProjectLoaded(std::function<void(const ProjectSettings&)> listener);

    /// A build-list name or the path of a scene file. Returns the errors (empty on success).
    std::vector<SceneError> loadNow(std::string_view nameOrPath);
    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<const SceneLoadRequest> loadAsync(std::string_view name);
    std::shared_ptr<const SceneLoadRequest> loadAsync(int buildIndex);
    /// Progress a background load gains per frame when headless (0.25 by default; 0 holds it).
    void setLoadStep(float step);

    std::string activeSceneName() const;
    int activeSceneIndex() const; ///< -1 when the scene is not in the build list

    /// Validates a scene file (name or path) without touching the running scene: builds it in a
    /// container that is never installed, then applies the scene rules. Returns the errors; it
    /// does not log them (the caller reports).
    std::vector<SceneError> check(std::string_view nameOrPath);
    void addSceneRule(SceneRule rule);

    /// A template of the loaded scene (the scene file's "templates" section), or none.
    SceneObject* findTemplate(std::string_view name) const;
    /// The container of the loaded scene's templates (never live), or none before a load.
    const SceneObject* templatesRoot() const;

    /// Background progress at the frame's start (FrameStart), switches at its end (EndOfFrame).
    void onFrame(FrameStage stage, double dt) override;

private:
    struct State;
    Engine& engine_;
    std::unique_ptr<State> state_;
};

} // namespace qf
