// Acting: UI clicks and presses, moving and turning objects, switching them on and off, setting
// fields (class-wide ones too), calling handlers, input and the time scale. Every command acts at once,
// between frames.
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCalls.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioRefCodec.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/ui/EventSystem.h"

#include <span>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

// Shared by press and release, which differ only in the EventSystem method passed as `act`. A path
// that cannot be resolved returns the lookup's own result, and nothing is sent.
StepResult pointer(ScenarioContext& ctx, const ScenarioCommand& c, void (EventSystem::*act)(SceneObject&)) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    (ctx.engine.service<EventSystem>().*act)(*object);
    return stepOk();
}

StepResult click(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    // A click on a button that cannot be clicked does nothing, as on the device; scenarios check it.
    ctx.engine.service<EventSystem>().click(*object);
    return stepOk();
}

StepResult press(ScenarioContext& ctx, const ScenarioCommand& c) {
    return pointer(ctx, c, &EventSystem::press);
}
StepResult release(ScenarioContext& ctx, const ScenarioCommand& c) {
    return pointer(ctx, c, &EventSystem::release);
}

StepResult move(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    glm::vec3 to{0.0f};
    // Two arguments are PATH TO-PATH: the target's position is copied once, so the object does not
    // follow if the target moves later. Otherwise the words after PATH are read as the position.
    if (c.args.size() == 2) {
        SceneObject* target = nullptr;
        if (auto r = ctx.object(c.args[1], target); !r.ok()) return r;
        to = target->node().position();
    } else if (auto r = readVector(c.argsFrom(1), "the position", to); !r.ok()) {
        return r;
    }
    object->node().setPosition(to);
    return stepOk();
}

// A decode that failed because a path named nothing is a failure; anything else is a bad value.
StepResult decodeProblem(const ScenarioRefCodec& refs, const std::string& what, const CodecError& error) {
    // The codec remembers a path it could not resolve, which is why the same one used for the
    // decode must be passed in here.
    if (!refs.missingPath().empty()) return stepFailed(refs.missingPath());
    return stepMalformed(what + ": " + error.reason + (error.pointer.empty() ? "" : " at " + error.pointer));
}

// Decodes `words` into the field at `self` (ignored by a class-wide field); its component hears
// of the write, as it would of a setter.
StepResult setField(ScenarioContext& ctx, const FieldInfo& field, Component* component, void* self,
                    const std::string& name, Words words) {
    // The field's kind and type name decide how the words are read, so the value reaches the field
    // through the same JSON decoding that its description provides. Words that do not fit stop
    // here, before the field is touched.
    auto value = wordsToJson({field.kind, field.typeName}, words);
    if (!value.error.empty()) return stepMalformed("cannot set " + name + ": " + value.error);
    ScenarioRefCodec refs(ctx.paths);
    if (auto error = field.decode(self, value.value, refs))
        return decodeProblem(refs, "cannot set " + name, *error);
    // A class-wide field belongs to no single component, so its null component means there is
    // nobody to tell. After a failed decode this line is not reached.
    if (component) component->onFieldsChanged();
    return stepOk();
}

// The first word picks the form. In "set TYPE::FIELD 5" the value starts at argument 1; in "set
// PATH TYPE.FIELD 5" it starts at argument 2, after the object and its member have been found.
StepResult set(ScenarioContext& ctx, const ScenarioCommand& c) {
    if (isClassFieldWord(c.args[0])) {
        const FieldInfo* field = nullptr;
        if (auto r = ctx.classField(c.args[0], field); !r.ok()) return r;
        return setField(ctx, *field, nullptr, nullptr, c.args[0].text, c.argsFrom(1));
    }
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    const FieldInfo* field = nullptr;
    if (auto r = ctx.memberField(*object, c.args[1], m, field); !r.ok()) return r;
    return setField(ctx, *field, m.component, m.self(), c.args[1].text, c.argsFrom(2));
}

// The class-wide form takes a value after the field; the object form a field and a value.
StepResult checkSet(const ScenarioCommand& c, ScenarioPlan&) {
    // The command table lets two arguments through because the class-wide form needs no more. The
    // object form needs a third, so a missing value is reported before the scenario runs.
    if (isClassFieldWord(c.args[0]) || c.args.size() >= 3) return stepOk();
    return stepMalformed("set takes set PATH TYPE.FIELD VALUE or set TYPE::FIELD VALUE, got 2 word(s)");
}

StepResult setActive(ScenarioContext& ctx, const ScenarioCommand& c) {
    bool active = false;
    // The flag is read before the object is looked up, so a bad word is reported as such even if
    // the path names nothing.
    if (auto r = readBool(c.args[1], "the active flag", active); !r.ok()) return r;
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    object->setActive(active);
    return stepOk();
}

StepResult setRotation(ScenarioContext& ctx, const ScenarioCommand& c) {
    glm::vec3 degrees{0.0f};
    if (auto r = readVector(c.argsFrom(1), "the rotation", degrees); !r.ok()) return r;
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    // Replaces the node's rotation rather than adding to it; the three angles are in degrees.
    object->node().setRotation(eulerDegrees(degrees));
    return stepOk();
}

// Finds the object, then the member on it, and hands the words from argument 2 on to callHandler.
// The step's result is the handler call's own; the details left in `outcome` are dropped.
StepResult call(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (auto r = ctx.member(*object, c.args[1], m); !r.ok()) return r;
    HandlerCallOutcome outcome;
    return callHandler(ctx, m, c.argsFrom(2), false, outcome);
}

StepResult axis(ScenarioContext& ctx, const ScenarioCommand& c) {
    float value = 0;
    if (auto r = readFloat(c.args[1], "the axis value", value); !r.ok()) return r;
    ctx.engine.input().setAxis(c.args[0].text, value);
    return stepOk();
}

StepResult button(ScenarioContext& ctx, const ScenarioCommand& c) {
    const std::string& state = c.args[1].text;
    // Only the bare words count: a quoted "down" is refused like any other text. Past this test
    // the state is one of two, so comparing with "down" is enough to tell held from let go.
    if (c.args[1].quoted || (state != "down" && state != "up"))
        return stepMalformed("a button is down or up, got \"" + state + "\"");
    ctx.engine.input().setButton(c.args[0].text, state == "down");
    return stepOk();
}

StepResult timescale(ScenarioContext& ctx, const ScenarioCommand& c) {
    double value = 0;
    // A value that is not a number or is beyond maxTimeScale leaves the clock as it was.
    if (auto r = readNumberUpTo(c.args[0], "the time scale", maxTimeScale, value); !r.ok()) return r;
    ctx.engine.clock().setTimeScale(value);
    return stepOk();
}

// The numbers of move X Y Z, set-rotation and axis, checked before anything runs.
StepResult checkMove(const ScenarioCommand& c, ScenarioPlan&) {
    glm::vec3 to{0.0f};
    // Only the four-argument form has numbers to check ahead. Whether the objects in PATH TO-PATH
    // exist depends on the scene at the time the step runs, so that is left to move.
    return c.args.size() == 4 ? readVector(c.argsFrom(1), "the position", to) : stepOk();
}

StepResult checkRotation(const ScenarioCommand& c, ScenarioPlan&) {
    glm::vec3 degrees{0.0f};
    // The vector read here is thrown away; only the result matters, and setRotation reads the
    // words again when it runs.
    return readVector(c.argsFrom(1), "the rotation", degrees);
}

StepResult checkAxis(const ScenarioCommand& c, ScenarioPlan&) {
    float value = 0;
    return readFloat(c.args[1], "the axis value", value);
}

StepResult checkTimescale(const ScenarioCommand& c, ScenarioPlan&) {
    double value = 0;
    // Uses the same limit as timescale itself, so a value accepted here is not turned down when
    // the step runs.
    return readNumberUpTo(c.args[0], "the time scale", maxTimeScale, value);
}

// Each row gives the command's word, its usage, the least and most arguments after that word, the
// function that runs it and, for some, a check made beforehand. The functions index c.args without
// testing its size, so they rely on these minimums: button reads c.args[1] and needs 2. kAnyCount
// leaves the upper end open for set and call, whose values may take several words.
const CommandInfo actionCommandTable[] = {
    {"click", "click PATH", 1, 1, click},
    {"press", "press PATH", 1, 1, press},
    {"release", "release PATH", 1, 1, release},
    {"move", "move PATH X Y Z | move PATH TO-PATH", 2, 4, move, checkMove},
    {"set", "set PATH TYPE.FIELD VALUE | set TYPE::FIELD VALUE", 2, kAnyCount, set, checkSet},
    {"set-active", "set-active PATH true|false", 2, 2, setActive},
    {"set-rotation", "set-rotation PATH X Y Z", 4, 4, setRotation, checkRotation},
    {"call", "call PATH TYPE.HANDLER [ARG...]", 2, kAnyCount, call},
    {"axis", "axis NAME VALUE", 2, 2, axis, checkAxis},
    {"button", "button NAME down|up", 2, 2, button},
    {"timescale", "timescale V", 1, 1, timescale, checkTimescale},
};

} // namespace

std::span<const CommandInfo> actionCommands() {
    // The span points into the table, which lasts as long as the program, so callers may keep it.
    return actionCommandTable;
}

} // namespace qf
