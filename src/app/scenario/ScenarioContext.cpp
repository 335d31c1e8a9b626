/*
 * Looks up what a command's words name: scene objects, component members and class-wide fields. A
 * word that is badly formed or names an unregistered type or undescribed field gives a malformed
 * result, while something absent from the current scene gives a failed one. Each result goes
 * through an out parameter, which is to be used only after an ok result.
 */
#include "app/scenario/ScenarioContext.h"

#include "platform/core/Engine.h"
#include "platform/scene/ScenePath.h"

namespace qf {

// Needs both type and component set, as a successful ScenarioContext::member leaves them.
void* MemberRef::self() const {
    return type->self(component);
}

// The log cursor starts at the log's present end, so lines written before the scenario do not
// satisfy its checks. The other cursors start at 0.
ScenarioContext::ScenarioContext(Engine& e, const ScenarioScript& s, std::ostream& o)
    : engine(e), script(s), out(o), paths(e), logCursor(e.log().size()) {}

StepResult ScenarioContext::object(const ScenarioToken& path, SceneObject*& found) const {
    auto result = paths.resolve(path.text);
    found = result.object;
    if (found) return stepOk();
    return result.malformed ? stepMalformed(result.error) : stepFailed(result.error);
}

StepResult ScenarioContext::member(SceneObject& object, const ScenarioToken& word, MemberRef& found) const {
    // Splits at the first dot and needs text on both sides: "Door.open" gives "Door" and "open",
    // while ".open" and "Door." are refused.
    auto dot = word.text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.text.size())
        return stepMalformed("expected TYPE.NAME, got \"" + word.text + "\"");
    found.typeName = word.text.substr(0, dot);
    found.member = word.text.substr(dot + 1);
    found.type = engine.types().find(found.typeName);
    if (!found.type) return stepMalformed("no component type \"" + found.typeName + "\" is registered");
    // If the object has several components of the type, the first in its list is taken.
    for (const auto& c : object.components()) {
        if (found.type->isInstance(c.get())) {
            found.component = c.get();
            return stepOk();
        }
    }
    return stepFailed("\"" + scenePathOf(object) + "\" has no " + found.typeName);
}

StepResult ScenarioContext::memberField(SceneObject& object, const ScenarioToken& word, MemberRef& found,
                                        const FieldInfo*& field) const {
    if (auto r = member(object, word, found); !r.ok()) return r;
    field = found.type->field(found.member);
    if (!field) return stepMalformed(found.typeName + " has no field \"" + found.member + "\"");
    return stepOk();
}

// "Door::speed" qualifies; "::speed" and "Door::" do not. A word with "/" or "@" is left to be
// read as something else.
bool isClassFieldWord(const ScenarioToken& word) {
    auto colons = word.text.find("::");
    return !word.quoted && colons != std::string::npos && colons > 0 && colons + 2 < word.text.size() &&
           word.text.find_first_of("/@") == std::string::npos;
}

StepResult ScenarioContext::classField(const ScenarioToken& word, const FieldInfo*& found) const {
    // Expects a word that isClassFieldWord accepts, as the position of "::" is used without a
    // test.
    auto colons = word.text.find("::");
    std::string typeName = word.text.substr(0, colons);
    std::string name = word.text.substr(colons + 2);
    const ComponentType* type = engine.types().find(typeName);
    if (!type) return stepMalformed("no component type \"" + typeName + "\" is registered");
    found = type->description->classField(name);
    if (found) return stepOk();
    return stepMalformed(typeName + " has no class-wide field \"" + name + "\"");
}

} // namespace qf
