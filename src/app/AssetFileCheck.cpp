#include "app/AssetFileCheck.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

bool staysBelow(const fs::path& path) {
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    return std::none_of(path.begin(), path.end(), [](const auto& step) { return step == ".."; });
}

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
            const FieldInfo* field = described->field(name);
            if (field && field->kind == FieldKind::Asset && value.is_string())
                asset(described->name + "." + name, value.get<std::string>(),
                      pointer + "/fields" + pointerStep(name));
        }
    }

    void asset(const std::string& field, const std::string& path, const std::string& pointer) {
        if (path.empty()) return;
        if (!staysBelow(path)) {
            errors_.push_back({file_, pointer,
                               field + " names \"" + path +
                                   "\": an asset path must be relative and stay inside the assets folder"});
            return;
        }
        std::error_code ec;
        const fs::path on = assetsDir_ / path;
        if (!fs::is_regular_file(on, ec))
            errors_.push_back(
                {file_, pointer, field + " names \"" + path + "\", but there is no file " + on.string()});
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
