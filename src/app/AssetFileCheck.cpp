/*
 * Compares a scene's JSON with the registered component types and reports asset fields whose path
 * cannot be resolved or leads to no regular file. missingAssetFiles hands the two top-level
 * sections to one AssetFieldWalk, which descends through objects, their components and their
 * children. It builds a JSON pointer on the way down and appends each problem to a shared error
 * list, so one pass reports every problem it meets. JSON of an unexpected shape is passed over in
 * silence, because the scene's own build is expected to have run first.
 */
#include "app/AssetFileCheck.h"

#include "platform/core/AssetPath.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

// Keeps references only, so the arguments of the constructor must outlive the walk;
// missingAssetFiles keeps it as a local.
class AssetFieldWalk {
public:
    AssetFieldWalk(const std::string& file, const TypeRegistry& types, const fs::path& assetsDir,
                   std::vector<SceneError>& errors)
        : file_(file), types_(types), assetsDir_(assetsDir), errors_(errors) {}

    void objects(const Json& list, const std::string& pointer) {
        if (!list.is_array()) return;
        for (std::size_t i = 0; i < list.size(); ++i) object(list[i], pointer + pointerStep(i));
    }

private:
    void object(const Json& object, const std::string& pointer) {
        if (!object.is_object()) return;
        if (auto it = object.find("components"); it != object.end() && it->is_array()) {
            for (std::size_t i = 0; i < it->size(); ++i)
                component((*it)[i], pointer + "/components" + pointerStep(i));
        }
        // Children go back through objects(), so nesting of any depth is covered and the pointer
        // grows by one "/children/N" per level.
        if (auto it = object.find("children"); it != object.end()) objects(*it, pointer + "/children");
    }

    void component(const Json& component, const std::string& pointer) {
        auto type = component.find("type");
        auto fields = component.find("fields");
        if (type == component.end() || !type->is_string() || fields == component.end() ||
            !fields->is_object())
            return;
        const ComponentType* described = types_.find(type->get<std::string>());
        if (!described) return; // the build reports unknown types
        for (const auto& [name, value] : fields->items()) {
            // Only the declared field type tells an asset from plain text, so a name the type does
            // not declare is skipped.
            if (const FieldInfo* field = described->field(name))
                assetValue(described->name + "." + name, field->typeName, value,
                           pointer + "/fields" + pointerStep(name));
        }
    }

    /// An asset, or a list of them (a footstep component's clips), named by a field of type `typeName`.
    void assetValue(const std::string& field, std::string_view typeName, const Json& value,
                    const std::string& pointer) {
        if (typeName == "asset" && value.is_string()) return asset(field, value.get<std::string>(), pointer);
        if (typeName.starts_with("list<") && typeName.ends_with(">") && value.is_array()) {
            // Strips "list<" (5 characters) and the closing ">": "list<asset>" has 11, so
            // substr(5, 5) leaves "asset". The recursion unwraps nested lists the same way.
            const std::string_view entry = typeName.substr(5, typeName.size() - 6);
            for (std::size_t i = 0; i < value.size(); ++i)
                assetValue(field, entry, value[i], pointer + pointerStep(i));
        }
    }

    void asset(const std::string& field, const std::string& path, const std::string& pointer) {
        // An empty path means the field names no asset, which is allowed.
        if (path.empty()) return;
        AssetFile resolved = resolveAssetPath(assetsDir_, path);
        if (!resolved.error.empty()) {
            errors_.push_back({file_, pointer, field + " names \"" + path + "\": " + resolved.error});
            return;
        }
        // With an error code the test does not throw; a file that cannot be examined counts as
        // missing.
        std::error_code ec;
        if (!fs::is_regular_file(resolved.file, ec))
            errors_.push_back(
                {file_, pointer,
                 field + " names \"" + path + "\", but there is no file " + resolved.file.string()});
    }

    const std::string& file_;
    const TypeRegistry& types_;
    const fs::path& assetsDir_;
    std::vector<SceneError>& errors_;
};

} // namespace

std::vector<SceneError> missingAssetFiles(const Json& scene, const std::string& file,
                                          const TypeRegistry& types, const fs::path& assetsDir) {
    std::vector<SceneError> errors;
    if (!scene.is_object()) return errors;
    AssetFieldWalk walk(file, types, assetsDir, errors);
    for (const char* section : {"objects", "templates"})
        if (auto it = scene.find(section); it != scene.end()) walk.objects(*it, std::string("/") + section);
    return errors;
}

} // namespace qf
