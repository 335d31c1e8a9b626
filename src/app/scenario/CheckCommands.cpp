// Checking the state: activity, layers, texts, poses, preferences, the time scale, the scene;
// and dump, which prints an object for the author to look at. Fields are compared in
// CompareCommands.cpp.
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioRefCodec.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/math/FloatText.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

// Compares the state with the parents taken into account; expectActiveSelf compares the object's
// own flag. The expected word is read before the path is resolved, so a malformed line is reported
// as such even when the object is missing.
StepResult expectActive(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    bool expected = false;
    if (auto r = readBool(c.args[1], "the expected state", expected); !r.ok()) return r;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    bool actual = object->activeInHierarchy();
    if (actual == expected) return stepOk();
    std::string got = actual ? "true" : "false";
    // The object's own flag being on while the hierarchy says inactive can come only from a
    // parent, so the message points there and saves a search on the object itself.
    if (!actual && object->activeSelf()) got += " (its own flag is on; a parent is inactive)";
    return stepMismatch(quotedPathOf(*object) + " active", c.args[1].text, got);
}

StepResult expectActiveSelf(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    bool expected = false;
    if (auto r = readBool(c.args[1], "the expected flag", expected); !r.ok()) return r;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (object->activeSelf() == expected) return stepOk();
    return stepMismatch(quotedPathOf(*object) + " own active flag", c.args[1].text,
                        object->activeSelf() ? "true" : "false");
}

// The expected layer stays a long long in the comparison, so a number too large for an int is a
// plain mismatch and does not wrap round to some valid layer.
StepResult expectLayer(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    long long expected = 0;
    if (auto r = readInteger(c.args[1], "the expected layer", expected); !r.ok()) return r;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (object->layer() == expected) return stepOk();
    return stepMismatch(quotedPathOf(*object) + " on layer", c.args[1].text, std::to_string(object->layer()));
}

// The text must be equal to the last character, case and spaces included. An object without a
// UiText fails the step; it does not count as having an empty text.
StepResult expectText(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    auto* text = object->component<UiText>();
    if (!text) return stepFailed(quotedPathOf(*object) + " has no UiText");
    if (text->text == c.args[1].text) return stepOk();
    return stepMismatch("text of " + quotedPathOf(*object), quotedText(c.args[1].text),
                        quotedText(text->text));
}

std::string vectorText(const glm::vec3& v) {
    return floatText(v.x) + " " + floatText(v.y) + " " + floatText(v.z);
}

// The three words after the path are the expected vector, which is why the table demands exactly
// four words.
StepResult expectPosition(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    glm::vec3 expected{0.0f};
    if (auto r = readVector(Words(c.args).subspan(1), "the position", expected); !r.ok()) return r;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    glm::vec3 actual = object->node().position();
    bool near = true;
    // Each axis is compared on its own with numbersNear, so one axis that is off fails the check
    // however well the other two agree.
    for (int i = 0; i < 3; ++i) near = near && numbersNear(expected[i], actual[i]);
    if (near) return stepOk();
    return stepMismatch(quotedPathOf(*object) + " at", vectorText(expected), vectorText(actual));
}

// Compares rotations, not angle triples, because several triples describe one rotation: 0 180 0
// and 180 0 180 turn an object the same way and both match. For the same reason the angles printed
// on a mismatch may look unrelated to the expected ones.
StepResult expectRotation(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    glm::vec3 expected{0.0f};
    if (auto r = readVector(Words(c.args).subspan(1), "the rotation", expected); !r.ok()) return r;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    glm::quat actual = object->node().rotation();
    if (rotationMatches(expected, actual)) return stepOk();
    return stepMismatch(quotedPathOf(*object) + " turned", vectorText(expected),
                        vectorText(object->node().eulerAngles()));
}

// What a preference key holds, for messages: an int, a string or nothing.
std::string prefText(const PrefStore& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return "no value";
    // Tells the stored type by asking twice with different fallbacks. A key holding the int 5
    // answers 5 both times; one holding a string answers with the fallbacks 0 and 1, which differ.
    // This relies on getInt returning its fallback for a key that holds no int.
    if (prefs.getInt(key, 0) == prefs.getInt(key, 1)) return "int " + std::to_string(prefs.getInt(key));
    return "string " + quotedText(prefs.getString(key));
}

StepResult expectPrefInt(ScenarioContext& ctx, const ScenarioCommand& c) {
    long long expected = 0;
    if (auto r = readInteger(c.args[1], "the expected value", expected); !r.ok()) return r;
    const PrefStore& prefs = ctx.engine.prefs();
    const std::string& key = c.args[0].text;
    // The same two-fallback probe as in prefText. Without it, a key holding no int could pass for
    // whatever number the one-argument getInt gives for it.
    bool isInt = prefs.hasKey(key) && prefs.getInt(key, 0) == prefs.getInt(key, 1);
    if (isInt && prefs.getInt(key) == expected) return stepOk();
    return stepMismatch("pref " + quotedText(key) + " =", "int " + c.args[1].text, prefText(prefs, key));
}

StepResult expectPrefString(ScenarioContext& ctx, const ScenarioCommand& c) {
    const PrefStore& prefs = ctx.engine.prefs();
    const std::string& key = c.args[0].text;
    // The string form of the probe: only a key that really holds a string gives one answer for the
    // fallbacks "a" and "b". A missing key or an int therefore fails here, and prefText then names
    // what the key holds.
    bool isString = prefs.hasKey(key) && prefs.getString(key, "a") == prefs.getString(key, "b");
    if (isString && prefs.getString(key) == c.args[1].text) return stepOk();
    return stepMismatch("pref " + quotedText(key) + " =", "string " + quotedText(c.args[1].text),
                        prefText(prefs, key));
}

StepResult expectPrefAbsent(ScenarioContext& ctx, const ScenarioCommand& c) {
    const std::string& key = c.args[0].text;
    if (!ctx.engine.prefs().hasKey(key)) return stepOk();
    return stepMismatch("pref " + quotedText(key), "absent", prefText(ctx.engine.prefs(), key));
}

// Compared with numbersNear, since a scale reached by arithmetic need not equal the decimal
// written in the scenario.
StepResult expectTimescale(ScenarioContext& ctx, const ScenarioCommand& c) {
    double expected = 0;
    if (auto r = readNumber(c.args[0], "the expected time scale", expected); !r.ok()) return r;
    double actual = ctx.engine.clock().timeScale();
    if (numbersNear(expected, actual)) return stepOk();
    return stepMismatch("time scale", floatText(expected), floatText(actual));
}

StepResult expectScene(ScenarioContext& ctx, const ScenarioCommand& c) {
    std::string actual = ctx.engine.service<SceneManager>().activeSceneName();
    if (actual == c.args[0].text) return stepOk();
    // An empty scene name is shown as words, as a pair of empty quotes would be easy to overlook.
    return stepMismatch("scene", quotedText(c.args[0].text),
                        actual.empty() ? "no scene" : quotedText(actual));
}

// JSON for people: nested values indented, lists of plain values on one line, numbers in the
// short float form (0.1 rather than 0.10000000149).
// Dumps are JSON, which has no infinities or NaN (a position blown up by the physics, say): null.
void nullNonFinite(Json& value) {
    // The value is replaced in place, so callers must pass a Json they are free to change.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) value = nullptr;
    // Walks arrays and objects to the bottom, so a NaN deep inside a component's fields is found
    // too. A number that has just become null is not structured and ends the recursion.
    if (value.is_structured())
        for (auto& item : value) nullNonFinite(item);
}

// `indent` is the column of the line on which the value starts. The opening bracket gets no
// padding, because the caller has already written that line up to the value; the entries go two
// columns further in, and the closing bracket returns to `indent`.
std::string jsonBlock(const Json& value, int indent) {
    // One line is used for plain values, empty containers and arrays without nested containers:
    // [1, 2, 3] stays whole, while [[1, 2], 3] is split. An object with members is split even when
    // they are all plain.
    bool flat = !value.is_structured() || value.empty() ||
                (value.is_array() &&
                 std::none_of(value.begin(), value.end(), [](const Json& v) { return v.is_structured(); }));
    if (flat) return valueText(value);
    std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    std::string text = value.is_object() ? "{" : "[";
    bool first = true;
    // items() also yields a key for array entries, their index as text, which is why the key is
    // written for objects only.
    for (const auto& [key, item] : value.items()) {
        text += (first ? "\n" : ",\n") + pad + (value.is_object() ? quotedText(key) + ": " : "") +
                jsonBlock(item, indent + 2);
        first = false;
    }
    return text + "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (value.is_object() ? "}" : "]");
}

std::string objectText(const SceneObject& object, const RefCodec& refs) {
    const Node& node = object.node();
    auto vec = [](const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); };
    Json components = Json::array();
    // Each component is written with its registered type's description; type.self gives the
    // pointer that encodeRecord reads the fields through, and refs turns references into values
    // that can be printed.
    for (const auto& c : object.components()) {
        const ComponentType& type = c->type();
        components.push_back({{"type", type.name},
                              {"enabled", c->enabled()},
                              {"fields", encodeRecord(*type.description, type.self(c.get()), refs)}});
    }
    // Children appear by name alone, so a dump does not descend into the tree; a child's details
    // need a dump of their own.
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(child->name);
    // An array of pairs and not one Json object, so that the entries come out in the order written
    // here, whatever order a Json object would keep its keys in.
    std::pair<const char*, Json> entries[] = {
        {"path", scenePathOf(object)},
        {"name", object.name},
        {"tag", object.tag},
        {"layer", object.layer()},
        {"activeSelf", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", vec(node.position())},
        {"rotation", vec(node.eulerAngles())},
        {"localScale", vec(node.localScale())},
        {"children", children},
        {"components", components},
    };
    std::string text = "{";
    for (auto& [key, value] : entries) {
        // Must come before jsonBlock, which prints whatever numbers it is given. Positions and
        // component fields alike pass through here.
        nullNonFinite(value);
        // A text of size 1 is still just the opening brace, so the first entry gets a line break
        // without a comma. The 2 given to jsonBlock matches the two spaces written before the key:
        // nested lines start at column 4 and closing brackets at column 2.
        text +=
            std::string(text.size() > 1 ? ",\n" : "\n") + "  " + quotedText(key) + ": " + jsonBlock(value, 2);
    }
    return text + "\n}";
}

// Compares nothing, so it fails only when the path does not resolve. The scenario line's place
// heads the output, which tells several dumps in one run apart.
StepResult dump(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    ctx.out << printableText(c.where() + ": dump " + c.args[0].text + "\n" +
                             objectText(*object, ScenarioRefCodec(ctx.paths)))
            << "\n";
    return stepOk();
}

// None of these commands has a check function, so the functions above read their value words when
// the line runs, and each returns its own error for a malformed word.
const CommandInfo checkCommandTable[] = {
    {"expect active", "expect active PATH true|false", 2, 2, expectActive},
    {"expect active-self", "expect active-self PATH true|false", 2, 2, expectActiveSelf},
    {"expect layer", "expect layer PATH N", 2, 2, expectLayer},
    {"expect text", "expect text PATH \"TEXT\"", 2, 2, expectText},
    {"expect position", "expect position PATH X Y Z", 4, 4, expectPosition},
    {"expect rotation", "expect rotation PATH X Y Z", 4, 4, expectRotation},
    {"expect pref-int", "expect pref-int KEY V", 2, 2, expectPrefInt},
    {"expect pref-string", "expect pref-string KEY \"TEXT\"", 2, 2, expectPrefString},
    {"expect pref-absent", "expect pref-absent KEY", 1, 1, expectPrefAbsent},
    {"expect timescale", "expect timescale V", 1, 1, expectTimescale},
    {"expect scene", "expect scene NAME", 1, 1, expectScene},
    {"dump", "dump PATH", 1, 1, dump},
};

} // namespace

std::span<const CommandInfo> checkCommands() {
    return checkCommandTable;
}

} // namespace qf
