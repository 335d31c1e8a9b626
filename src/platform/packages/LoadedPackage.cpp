/*
 * Builds a package's entries into scene objects so that bad content shows at load, keeps the
 * templates for copying, and registers the parsed scene documents with the SceneManager.
 * Registration is the last step of loading. Unloading undoes both, on request or from the
 * destructor, and loaded_ makes a second call do nothing.
 */
#include "platform/packages/LoadedPackage.h"

#include "platform/core/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"

namespace qf {

namespace {

constexpr std::string_view scenesFolder = "scenes/";

// Takes "scenes/Yard.json", but neither "scenes/a/Yard.json" (a deeper folder) nor "scenes/.json"
// (no name left between folder and ending).
bool isSceneEntry(std::string_view path) {
    return path.starts_with(scenesFolder) && path.ends_with(".json") &&
           path.find('/', scenesFolder.size()) == std::string_view::npos &&
           path.size() > scenesFolder.size() + 5;
}

// Needs a path that isSceneEntry accepted, because fixed lengths are cut from both ends:
// "scenes/BonusYard.json" gives "BonusYard".
std::string sceneNameOf(std::string_view path) {
    path.remove_prefix(scenesFolder.size());
    path.remove_suffix(5);
    return std::string(path);
}

/// The entry parsed and built as a scene file; the first problem, named by entry and pointer.
std::variant<BuiltScene, PackageError> buildEntry(Engine& engine, const PackageEntry& entry,
                                                  const std::string& file, const std::string& sceneName,
                                                  std::shared_ptr<const Json>* parsedOut) {
    auto parsed = parseJsonText(entry.bytes, entry.path);
    if (auto* error = std::get_if<SceneError>(&parsed)) return PackageError{file, entry.path, error->reason};
    auto document = std::make_shared<const Json>(std::get<Json>(std::move(parsed)));
    BuiltScene built = SceneBuilder(engine, engine.service<SceneManager>().project(), file + " " + entry.path)
                           .build(*document, sceneName);
    if (!built.ok()) {
        const SceneError& first = built.errors.front();
        return PackageError{file, entry.path,
                            (first.pointer.empty() ? "" : first.pointer + ": ") + first.reason};
    }
    // Handed over only after a build without errors; the templates entry passes null because its
    // document is not needed again.
    if (parsedOut) *parsedOut = std::move(document);
    return built;
}

} // namespace

std::variant<std::shared_ptr<LoadedPackage>, PackageError>
LoadedPackage::load(Engine& engine, PackageContents contents, const std::string& file) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<LoadedPackage> package(new LoadedPackage(engine, contents.name));
    if (const PackageEntry* entry = contents.find(templatesEntry)) {
        auto built = buildEntry(engine, *entry, file, std::string(templatesEntry), nullptr);
        if (auto* error = std::get_if<PackageError>(&built)) return *error;
        package->templates_ = std::move(std::get<BuiltScene>(built).templates);
    }
    for (const PackageEntry& entry : contents.entries) {
        if (!isSceneEntry(entry.path)) continue;
        std::shared_ptr<const Json> document;
        // The built objects are dropped at the end of each round: the build proves that the entry
        // works, and the document is what is kept.
        auto built = buildEntry(engine, entry, file, sceneNameOf(entry.path), &document);
        if (auto* error = std::get_if<PackageError>(&built)) return *error;
        package->scenePaths_.push_back(entry.path);
        package->scenes_.push_back({sceneNameOf(entry.path), std::move(document)});
    }
    // Done once every entry has built, so a package refused halfway has added no scene names.
    auto& scenes = engine.service<SceneManager>();
    for (const Scene& scene : package->scenes_)
        scenes.addPackageScene(scene.name, scene.document, file + " scenes/" + scene.name + ".json");
    return package;
}

LoadedPackage::~LoadedPackage() {
    unload();
}

std::vector<std::string> LoadedPackage::templateNames() const {
    std::vector<std::string> names;
    if (templates_)
        for (const auto& child : templates_->children()) names.push_back(child->name);
    return names;
}

const SceneObject* LoadedPackage::findTemplate(std::string_view name) const {
    return templates_ ? templates_->findChild(name) : nullptr;
}

SceneObject* LoadedPackage::instantiate(std::string_view templateName) {
    const SceneObject* found = findTemplate(templateName);
    if (!found) return nullptr;
    SceneObject& copy = engine_.instantiate(*found);
    // The copy is switched on whatever the template's own state. The caller gets a plain pointer
    // and does not own the object.
    copy.setActive(true);
    return &copy;
}

void LoadedPackage::unload() {
    if (!loaded_) return;
    loaded_ = false;
    // findService is used because a package may be let go when the engine no longer has a
    // SceneManager. The document's address goes with the name to identify this package's own
    // scene.
    if (auto* scenes = engine_.findService<SceneManager>())
        for (const Scene& scene : scenes_) scenes->removePackageScene(scene.name, scene.document.get());
    scenes_.clear();
    templates_.reset();
}

} // namespace qf
