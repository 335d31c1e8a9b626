/*
 * Resolves a scene name, path or build index to a SceneSource, builds it and swaps it in through
 * State::install(). loadNow() does all of this within the call, load() queues the source and
 * builds it at the end of the frame, and loadAsync() builds at once but holds the result back
 * while its progress runs. At most one queued or background load waits: accepting a newer one
 * drops it. A scene that fails to build leaves the current one running. onFrame() must be called
 * for the waiting loads to move.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/scene/BackgroundLoad.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneSource.h"
#include "platform/services/AppServices.h"

#include <cmath>
#include <map>
#include <utility>
#include <variant>

namespace qf {

struct SceneManager::State {
    explicit State(Engine& e) : engine(e) {}

    Engine& engine;
    ProjectSettings project;
    bool projectTried = false;
    std::string activeName;
    int activeIndex = -1;
    std::unique_ptr<SceneObject> templates;
    std::optional<SceneSource> plainLoad; ///< switches at the end of the frame
    std::unique_ptr<BackgroundLoad> background;
    // Handed to BackgroundLoad::advance() at the start of each frame while a background load
    // waits.
    float loadStep = 0.25f;
    std::vector<SceneRule> rules;
    std::vector<std::function<void(const ProjectSettings&)>> projectListeners;
    // The transparent comparison lets find() take a string_view without making a string.
    std::map<std::string, SceneSource, std::less<>> packageScenes;

    /// A build-list name, a loaded package's scene, or a path.
    std::variant<SceneSource, SceneError> find(std::string_view nameOrPath) const {
        // Package scenes come second, so a scene the project can find wins over a package scene of
        // the same name. If neither has it, the caller gets the project's error.
        auto found = SceneSource::find(project, assets(), nameOrPath);
        if (std::holds_alternative<SceneError>(found)) {
            if (auto it = packageScenes.find(nameOrPath); it != packageScenes.end()) return it->second;
        }
        return found;
    }

    void ensureProject(SceneManager& manager) {
        if (!projectTried) manager.loadProject();
    }

    std::filesystem::path assets() const { return engine.config().assetsDir; }

    /// The source, or none after logging why not.
    std::optional<SceneSource> source(std::variant<SceneSource, SceneError> found) {
        if (auto* error = std::get_if<SceneError>(&found)) {
            logSceneErrors(engine.log(), {*error});
            return std::nullopt;
        }
        return std::get<SceneSource>(std::move(found));
    }

    BuiltScene build(const SceneSource& source) {
        // A source that carries its document, as package scenes do, is built from memory and its
        // path is not read.
        if (source.document)
            return SceneBuilder(engine, project, source.file).build(*source.document, source.name);
        auto parsed = readJsonFile(source.path, source.file);
        if (auto* error = std::get_if<SceneError>(&parsed)) {
            // A file that cannot be read or parsed is returned as a failed build, so callers have
            // a single ok() to test.
            BuiltScene failed;
            failed.errors.push_back(*error);
            return failed;
        }
        return SceneBuilder(engine, project, source.file).build(std::get<Json>(parsed), source.name);
    }

    void install(const SceneSource& source, BuiltScene scene) {
        // Name and index change before installScene(), so code of the new scene that asks for the
        // active scene during the switch gets the new one.
        activeName = source.name;
        activeIndex = source.buildIndex;
        // The new templates are in place before the first onCreate, which may instantiate them; the
        // old ones last until the old scene is gone.
        std::unique_ptr<SceneObject> oldTemplates = std::exchange(templates, std::move(scene.templates));
        engine.log().debug("scene: loading \"" + source.name + "\" (" + std::to_string(scene.objectCount) +
                           " objects)");
        engine.installScene(std::move(scene.root));
        oldTemplates.reset();
    }

    void dropWaitingLoads(const std::string& newName) {
        if (plainLoad) {
            engine.log().warning("scene: load of \"" + plainLoad->name + "\" dropped for \"" + newName +
                                 "\"");
            plainLoad.reset();
        }
        if (background) {
            engine.log().warning("scene: background load of \"" + background->source().name +
                                 "\" dropped for \"" + newName + "\"");
            // The code that asked for the load may still share its request, so the load is told it
            // is abandoned before it is destroyed.
            background->abandon();
            background.reset();
        }
    }

    void queuePlainLoad(std::optional<SceneSource> found) {
        // The reason was logged by source(); returning here keeps a load that is already waiting.
        if (!found) return;
        dropWaitingLoads(found->name);
        plainLoad = std::move(found);
    }

    std::shared_ptr<const SceneLoadRequest> startBackgroundLoad(std::optional<SceneSource> found,
                                                                std::string requested) {
        if (!found) return BackgroundLoad::failedRequest(std::move(requested));
        // The build comes before dropWaitingLoads(), so a scene that fails to build does not cost
        // the load already waiting.
        BuiltScene scene = build(*found);
        if (!scene.ok()) {
            logSceneErrors(engine.log(), scene.errors);
            return BackgroundLoad::failedRequest(found->name);
        }
        // Must come before the next line, which moves the source and its name away.
        dropWaitingLoads(found->name);
        background = std::make_unique<BackgroundLoad>(std::move(*found), std::move(scene));
        return background->request();
    }

    void finishPlainLoad() {
        // The queue is emptied before anything is installed: a load() made by the new scene's code
        // during the switch then queues normally, and is not wiped by a later reset.
        SceneSource source = std::move(*plainLoad);
        plainLoad.reset();
        BuiltScene scene = build(source);
        if (!scene.ok()) return logSceneErrors(engine.log(), scene.errors);
        install(source, std::move(scene));
    }

    void finishBackgroundLoad() {
        // Taken out of the state first, because a load started during the switch would otherwise
        // find it still waiting and destroy it in the middle of its own install.
        std::unique_ptr<BackgroundLoad> load = std::move(background);
        install(load->source(), load->takeScene());
    }
};

SceneManager::SceneManager(Engine& engine) : engine_(engine), state_(std::make_unique<State>(engine)) {}
SceneManager::~SceneManager() = default;

std::optional<SceneError> SceneManager::loadProject() {
    // Set before the outcome is known, so a broken project file is read and logged once and not
    // again at each load. Calling loadProject() directly does try again.
    state_->projectTried = true;
    std::filesystem::path path = state_->assets() / "project.json";
    AssetFile file = resolveAssetPath(state_->assets(), "project.json");
    auto read = file.error.empty()
                    ? ProjectSettings::read(path, path.string())
                    : std::variant<ProjectSettings, SceneError>(SceneError{path.string(), "", file.error});
    if (auto* error = std::get_if<SceneError>(&read)) {
        logSceneErrors(engine_.log(), {*error});
        // Returns before the stored settings are touched. After a failed first read the defaults
        // stay in force: all layers collide and, with an empty tag list, any tag is accepted.
        return *error;
    }
    state_->project = std::get<ProjectSettings>(std::move(read));
    engine_.app().setIdentifier(state_->project.appIdentifier);
    // Listeners run in the order they were added, after the identifier is set, and again on each
    // later successful loadProject().
    for (const auto& listener : state_->projectListeners) listener(state_->project);
    return std::nullopt;
}

// A listener added after the project was read is not called for that read, just for the next one.
void SceneManager::onProjectLoaded(std::function<void(const ProjectSettings&)> listener) {
    state_->projectListeners.push_back(std::move(listener));
}

// Does not trigger the first read, so before it this gives the defaults. A reload assigns to the
// same object, so a kept reference shows the new settings.
const ProjectSettings& SceneManager::project() const {
    return state_->project;
}

std::vector<SceneError> SceneManager::loadNow(std::string_view nameOrPath) {
    state_->ensureProject(*this);
    auto found = state_->find(nameOrPath);
    if (auto* error = std::get_if<SceneError>(&found)) {
        logSceneErrors(engine_.log(), {*error});
        return {*error};
    }
    // Refers into the local `found`, which holds its own copy of the source and so outlasts the
    // install, even if the package scene is removed meanwhile.
    const SceneSource& source = std::get<SceneSource>(found);
    BuiltScene scene = state_->build(source);
    if (!scene.ok()) {
        logSceneErrors(engine_.log(), scene.errors);
        return scene.errors;
    }
    state_->dropWaitingLoads(source.name);
    state_->install(source, std::move(scene));
    return {};
}

void SceneManager::load(std::string_view name) {
    state_->ensureProject(*this);
    state_->queuePlainLoad(state_->source(state_->find(name)));
}

void SceneManager::load(int buildIndex) {
    state_->ensureProject(*this);
    state_->queuePlainLoad(state_->source(SceneSource::at(state_->project, state_->assets(), buildIndex)));
}

std::shared_ptr<const SceneLoadRequest> SceneManager::loadAsync(std::string_view name) {
    state_->ensureProject(*this);
    auto found = state_->source(state_->find(name));
    return state_->startBackgroundLoad(std::move(found), std::string(name));
}

std::shared_ptr<const SceneLoadRequest> SceneManager::loadAsync(int buildIndex) {
    state_->ensureProject(*this);
    auto found = state_->source(SceneSource::at(state_->project, state_->assets(), buildIndex));
    // With no source there is no scene name, so a failed request for index 7 is labelled "build
    // index 7".
    return state_->startBackgroundLoad(std::move(found), "build index " + std::to_string(buildIndex));
}

void SceneManager::setLoadStep(float step) {
    // NaN, infinities, zero and negative steps are all stored as 0, so advance() gets a finite
    // step that is not negative.
    state_->loadStep = std::isfinite(step) && step > 0.0f ? step : 0.0f;
}

std::string SceneManager::activeSceneName() const {
    return state_->activeName;
}
int SceneManager::activeSceneIndex() const {
    return state_->activeIndex;
}

// Builds the scene without installing it and returns its errors unlogged; the scene is destroyed
// on return. Rules run on a cleanly built scene, so they need not cope with half-read objects.
std::vector<SceneError> SceneManager::check(std::string_view nameOrPath) {
    state_->ensureProject(*this);
    auto found = state_->find(nameOrPath);
    if (auto* error = std::get_if<SceneError>(&found)) return {*error};
    const SceneSource& source = std::get<SceneSource>(found);
    BuiltScene scene = state_->build(source);
    if (!scene.ok()) return scene.errors;
    std::vector<SceneError> errors;
    for (const auto& rule : state_->rules) rule(*scene.root, errors);
    // A rule may leave the file empty, since it is given the objects and not their source; the
    // name is filled in here.
    for (auto& e : errors)
        if (e.file.empty()) e.file = source.file;
    return errors;
}

void SceneManager::addSceneRule(SceneRule rule) {
    state_->rules.push_back(std::move(rule));
}

void SceneManager::addPackageScene(const std::string& name, std::shared_ptr<const Json> document,
                                   std::string file) {
    // The path stays empty because the document is in memory, and the index is -1 because the
    // scene is not in the build list.
    SceneSource source{name, {}, std::move(file), -1, std::move(document)};
    state_->packageScenes.insert_or_assign(name, std::move(source));
}

void SceneManager::removePackageScene(const std::string& name, const Json* document) {
    auto it = state_->packageScenes.find(name);
    // Comparing the document's address means that a package whose scene was replaced under the
    // same name cannot remove its successor's entry.
    if (it != state_->packageScenes.end() && it->second.document.get() == document)
        state_->packageScenes.erase(it);
}

bool SceneManager::hasPackageScene(std::string_view name) const {
    return state_->packageScenes.find(name) != state_->packageScenes.end();
}

SceneObject* SceneManager::findTemplate(std::string_view name) const {
    // There are no templates until a first scene has been installed.
    return state_->templates ? state_->templates->findChild(name) : nullptr;
}

const SceneObject* SceneManager::templatesRoot() const {
    return state_->templates.get();
}

void SceneManager::onFrame(FrameStage stage, double /*dt*/) {
    if (stage == FrameStage::FrameStart) {
        // Progress moves at the start of a frame and the switch waits for the end of one, so code
        // running in between sees the new progress while the old scene is still there.
        if (state_->background) state_->background->advance(state_->loadStep);
        return;
    }
    if (stage != FrameStage::EndOfFrame) return;
    if (state_->background && state_->background->readyToInstall()) {
        state_->finishBackgroundLoad();
    } else if (state_->plainLoad) {
        state_->finishPlainLoad();
    }
}

} // namespace qf
