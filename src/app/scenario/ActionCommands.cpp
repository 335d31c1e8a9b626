// Acting: UI clicks and presses, moving objects, setting fields, calling handlers, input and the
// time scale. Every command acts at once, between frames.
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioRefCodec.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

#include <span>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

Words wordsFrom(const ScenarioCommand& c, std::size_t first) {
    return Words(c.args).subspan(first);
}

StepResult pointer(ScenarioContext& ctx, const ScenarioCommand& c, void (EventSystem::*act)(SceneObject&)) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    (ctx.engine.events().*act)(*object);
    return stepOk();
}

StepResult click(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    // A click on a button that cannot be clicked does nothing, as on the device; scenarios check it.
    ctx.engine.events().click(*object);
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
    if (c.args.size() == 2) {
        SceneObject* target = nullptr;
        if (auto r = ctx.object(c.args[1], target); !r.ok()) return r;
        to = target->node().position();
    } else if (auto r = readVector(wordsFrom(c, 1), "the position", to); !r.ok()) {
        return r;
    }
    object->node().setPosition(to);
    return stepOk();
}

// A decode that failed because a path named nothing is a failure; anything else is a bad value.
StepResult decodeProblem(const ScenarioRefCodec& refs, const std::string& what, const CodecError& error) {
    if (!refs.missingPath().empty()) return stepFailed(refs.missingPath());
    return stepMalformed(what + ": " + error.reason + (error.pointer.empty() ? "" : " at " + error.pointer));
}

StepResult set(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (auto r = ctx.member(*object, c.args[1], m); !r.ok()) return r;
    const FieldInfo* field = m.type->field(m.member);
    if (!field) return stepMalformed(m.typeName + " has no field \"" + m.member + "\"");
    auto value = wordsToJson({field->kind, field->typeName}, wordsFrom(c, 2));
    if (!value.error.empty()) return stepMalformed("cannot set " + c.args[1].text + ": " + value.error);
    ScenarioRefCodec refs(ctx.paths);
    if (auto error = field->decode(m.self(), value.value, refs))
        return decodeProblem(refs, "cannot set " + c.args[1].text, *error);
    return stepOk();
}

// The handler's arguments from the words, by its argument kinds; false when they do not fit.
bool argumentsFor(const HandlerInfo& h, Words words, std::vector<Json>& args, std::string& why) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < h.argKinds.size(); ++i) {
        std::size_t used = 0;
        auto value = takeValue({h.argKinds[i], h.argTypeNames[i]}, words.subspan(at), used);
        if (!value.error.empty()) {
            why = h.signature() + ": argument " + std::to_string(i + 1) + ": " + value.error;
            return false;
        }
        args.push_back(std::move(value.value));
        at += used;
    }
    if (at < words.size()) why = h.signature() + ": too many arguments, from \"" + words[at].text + "\"";
    return at == words.size();
}

StepResult call(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (auto r = ctx.member(*object, c.args[1], m); !r.ok()) return r;
    std::string why;
    bool named = false;
    // Handlers of one name are told apart by their arguments: the first whose arguments fit runs.
    for (const HandlerInfo& h : m.type->description->handlers) {
        if (h.name != m.member) continue;
        named = true;
        std::vector<Json> args;
        if (!argumentsFor(h, wordsFrom(c, 2), args, why)) continue;
        ScenarioRefCodec refs(ctx.paths);
        auto error = h.call(m.self(), args, refs);
        if (!error) return stepOk();
        if (!refs.missingPath().empty()) return stepFailed(refs.missingPath());
        why = h.signature() + ": " + error->reason;
    }
    if (!named) return stepMalformed(m.typeName + " has no handler \"" + m.member + "\"");
    return stepMalformed("cannot call " + c.args[1].text + ": " + why);
}

StepResult axis(ScenarioContext& ctx, const ScenarioCommand& c) {
    double value = 0;
    if (auto r = readNumber(c.args[1], "the axis value", value); !r.ok()) return r;
    ctx.engine.input().setAxis(c.args[0].text, static_cast<float>(value));
    return stepOk();
}

StepResult button(ScenarioContext& ctx, const ScenarioCommand& c) {
    const std::string& state = c.args[1].text;
    if (c.args[1].quoted || (state != "down" && state != "up"))
        return stepMalformed("a button is down or up, got \"" + state + "\"");
    ctx.engine.input().setButton(c.args[0].text, state == "down");
    return stepOk();
}

StepResult timescale(ScenarioContext& ctx, const ScenarioCommand& c) {
    double value = 0;
    if (auto r = readNumber(c.args[0], "the time scale", value); !r.ok()) return r;
    if (value < 0) return stepMalformed("the time scale must be 0 or more, got " + c.args[0].text);
    ctx.engine.clock().setTimeScale(value);
    return stepOk();
}

const CommandInfo actionCommandTable[] = {
    {"click", "click PATH", 1, 1, click},
    {"press", "press PATH", 1, 1, press},
    {"release", "release PATH", 1, 1, release},
    {"move", "move PATH X Y Z | move PATH TO-PATH", 2, 4, move},
    {"set", "set PATH TYPE.FIELD VALUE", 3, kAnyCount, set},
    {"call", "call PATH TYPE.HANDLER [ARG...]", 2, kAnyCount, call},
    {"axis", "axis NAME VALUE", 2, 2, axis},
    {"button", "button NAME down|up", 2, 2, button},
    {"timescale", "timescale V", 1, 1, timescale},
};

} // namespace

std::span<const CommandInfo> actionCommands() {
    return actionCommandTable;
}

} // namespace qf
