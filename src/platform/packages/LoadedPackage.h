#pragma once
// LoadedPackage: a content package whose file has been read and checked (PackageFile.h), made
// usable in an engine. Its object templates (the "templates" section of its templates.json
// entry) are built like a scene's templates and copied by name; its scenes (scenes/NAME.json
// entries) can be loaded by NAME through the SceneManager while the package is loaded. Unloading
// drops the templates and the scene names and keeps every copy already made.
//
//   auto loaded = LoadedPackage::load(engine, std::move(contents), "NightProps.qfpk");
//   auto& package = *std::get<std::shared_ptr<LoadedPackage>>(loaded);
//   SceneObject* lantern = package.instantiate("Lantern");
//   package.unload();
//
// Every template and scene is built once at load, so a package whose content does not build is
// refused with the entry and the JSON pointer of the first problem. Asset references inside a
// package (sounds, images) name files below the game's assets folder.

#include "platform/core/FieldCodec.h"
#include "platform/packages/PackageFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qf {

class Engine;
class SceneObject;

class LoadedPackage {
public:
    static constexpr std::string_view templatesEntry = "templates.json";

    static std::variant<std::shared_ptr<LoadedPackage>, PackageError>
    load(Engine& engine, PackageContents contents, const std::string& file);
    ~LoadedPackage();
    LoadedPackage(const LoadedPackage&) = delete;
    LoadedPackage& operator=(const LoadedPackage&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    /// Entry paths of its scenes, in the package's order ("scenes/BonusYard.json").
    const std::vector<std::string>& scenePaths() const { return scenePaths_; }
    std::vector<std::string> templateNames() const;
    const SceneObject* findTemplate(std::string_view name) const;
    /// A copy of the template at the top of the current scene, active; none when the package
    /// lacks it or is unloaded.
    SceneObject* instantiate(std::string_view templateName);
    /// Drops the templates and the scene names; copies made from it stay.
    void unload();

private:
    LoadedPackage(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

    struct Scene {
        std::string name;
        std::shared_ptr<const Json> document;
    };

    Engine& engine_;
    std::string name_;
    std::unique_ptr<SceneObject> templates_;
    std::vector<std::string> scenePaths_;
    std::vector<Scene> scenes_;
    bool loaded_ = true;
};

} // namespace qf
