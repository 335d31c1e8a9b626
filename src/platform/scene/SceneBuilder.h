#pragma once
// SceneBuilder: turns a parsed scene file into objects, in three passes, without running a hook:
//   1. every object and component is built under containers that are not live (so adding a
//      component runs nothing);
//   2. every field is set, references resolving by path inside the new scene and its templates;
//   3. every component's validate() is asked (only when the first two passes found nothing).
// The caller installs the result (Engine::installScene) or throws it away (a check, a failed load).
//
//   BuiltScene built = SceneBuilder(engine, project, "assets/scenes/Main.json").build(json, "Main");
//   if (built.ok()) engine.installScene(std::move(built.root));

#include "platform/core/FieldCodec.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/SceneError.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Component;
class Engine;
class SceneObject;
struct ProjectSettings;

struct BuiltScene {
    std::unique_ptr<SceneObject> root;      ///< the scene's objects, below a container
    std::unique_ptr<SceneObject> templates; ///< the "templates" section, below a container never live
    std::vector<SceneError> errors;
    std::size_t objectCount = 0;
    bool ok() const { return errors.empty(); }
};

class SceneBuilder {
public:
    /// `file` names the source in errors.
    SceneBuilder(Engine& engine, const ProjectSettings& project, std::string file);

    BuiltScene build(const Json& document, const std::string& sceneName);

private:
    struct Built {
        Component* component = nullptr;
        const Json* fields = nullptr; ///< inside the document being built
        const JsonPlace* place = nullptr;
    };

    /// A place that lasts the build (a component's place is needed after the walk).
    const JsonPlace& place(const JsonPlace& parent, std::string_view key);
    const JsonPlace& place(const JsonPlace& parent, std::size_t index);

    void buildList(const Json& document, const char* key, SceneObject& container);
    void buildObject(const Json& json, SceneObject& parent, const JsonPlace& at);
    void readObjectSettings(const Json& json, SceneObject& object, const JsonPlace& at);
    void readTransform(const Json& json, SceneObject& object, const JsonPlace& at);
    void readLayer(const Json& value, SceneObject& object, const JsonPlace& at);
    void buildChildren(const Json& json, const char* key, SceneObject& object, const JsonPlace& at);
    void buildComponent(const Json& json, SceneObject& object, const JsonPlace& at);
    void setFields(const RefCodec& refs);
    void validate();
    void error(std::string pointer, std::string reason);
    /// An error at `at`, or at `key` below it.
    void error(const JsonPlace& at, std::string_view key, std::string reason);

    Engine& engine_;
    const ProjectSettings& project_;
    std::string file_;
    std::vector<Built> built_;
    std::deque<JsonPlace> places_; ///< stable addresses: places refer to their parents
    std::vector<SceneError> errors_;
    std::size_t objectCount_ = 0;
};

} // namespace qf
