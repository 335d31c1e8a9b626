#pragma once
// ScenarioContext: what the commands of one running scenario share: the engine, the script, path
// resolution, the cursors of the since-last-check commands, the marks counts start from, and
// lookups that turn a command's words into objects, component members and class-wide fields,
// reporting problems as step results.
//
//   SceneObject* door = nullptr;
//   if (auto r = ctx.object(command.args[0], door); !r.ok()) return r;

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioPaths.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/HandlerCalls.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace qf {

class Component;
class ComponentType;
class Engine;
class SceneObject;
struct FieldInfo;

/// A component member named as TYPE.NAME in a command.
struct MemberRef {
    const ComponentType* type = nullptr;
    Component* component = nullptr;
    std::string typeName;
    std::string member;
    void* self() const;
};

/// Where the counted events stood when a mark was set: `expect count ... since NAME` counts from it.
struct ScenarioMark {
    std::size_t logLines = 0;
    std::size_t plays = 0;
    HandlerCalls::Counts calls;
};

/// A word of the form Type::field names a class-wide field.
bool isClassFieldWord(const ScenarioToken& word);

class ScenarioContext {
public:
    ScenarioContext(Engine& engine, const ScenarioScript& script, std::ostream& out);

    Engine& engine;
    const ScenarioScript& script;
    std::ostream& out; ///< where dump writes
    ScenarioPathResolver paths;
    std::size_t logCursor = 0;               ///< log lines already looked at by expect log / no-log
    std::size_t openedCursor = 0;            ///< opened pages already looked at by expect opened
    std::size_t playedCursor = 0;            ///< audio plays already looked at by expect played / no-played
    std::size_t adsCallCursor = 0;           ///< SDK calls already looked at by expect ads-call / no-ads-call
    std::optional<std::string> projectError; ///< why assets/project.json did not load, if it did not
    std::map<std::string, ScenarioMark, std::less<>> marks;

    /// The object a path word names.
    StepResult object(const ScenarioToken& path, SceneObject*& found) const;
    /// TYPE.NAME on `object`: the type must be registered and the object must have one.
    StepResult member(SceneObject& object, const ScenarioToken& word, MemberRef& found) const;
    /// TYPE.FIELD on `object`: a member that must be a described field.
    StepResult memberField(SceneObject& object, const ScenarioToken& word, MemberRef& found,
                           const FieldInfo*& field) const;
    /// Type::field: a class-wide field the registered type describes.
    StepResult classField(const ScenarioToken& word, const FieldInfo*& found) const;
};

} // namespace qf
