// Comparing values: a field (of an object's component, or class-wide), the distance between two
// objects, an Animator's parameter and what a handler returns, each against an expected value with an
// optional operator (see ScenarioComparison.h).
#include "app/scenario/ScenarioCalls.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioComparison.h"
#include "app/scenario/ScenarioRefCodec.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/math/FloatText.h"
#include "platform/scene/ScenePath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

// Expected references as the scene path of what they name, so any way of naming an object matches.
StepResult canonicalReferences(const ScenarioContext& ctx, const ValueType& type, Json& value) {
    // Only strings are looked up; a null, for a reference to nothing, stays as it is. A path that
    // cannot be parsed is the scenario's mistake and comes back as malformed, while a well-formed
    // path that finds no object is a failed step.
    auto canonical = [&](Json& item) -> StepResult {
        if (!item.is_string()) return stepOk();
        auto found = ctx.paths.resolve(item.get<std::string>());
        if (!found.object) return found.malformed ? stepMalformed(found.error) : stepFailed(found.error);
        item = scenePathOf(*found.object);
        return stepOk();
    };
    // A single reference is converted directly. A list is converted only if its declared entry
    // type is a reference, so a list of ordinary strings is not mistaken for paths.
    if (isReferenceKind(type.kind)) return canonical(value);
    if (type.kind != FieldKind::List || !value.is_array()) return stepOk();
    if (!isReferenceKind(kindOfTypeName(listEntryTypeName(type.typeName)))) return stepOk();
    for (auto& item : value)
        if (auto r = canonical(item); !r.ok()) return r;
    return stepOk();
}

// Equal, or within the tolerance for `~`; a rotation given as three angles matches any triple of
// the same rotation, and a colour given as three numbers has alpha 1.
bool valueMatches(FieldKind kind, const Comparison& cmp, Json expected, const Json& actual) {
    const bool near = cmp.op == CompareOp::Near;
    // For operators other than `~` this tolerance serves the rotation comparison below; plain
    // values then go to jsonNear, which takes none.
    const double tolerance = near ? cmp.tolerance : kScenarioTolerance;
    NoRefCodec none;
    // Three numbers can't be compared with an encoded quaternion entry by entry, so both sides are
    // decoded and compared as rotations. The decoders return something true on an error, so `!`
    // means success; if either side can't be decoded, the plain comparison at the end decides.
    if (kind == FieldKind::Quat && expected.is_array() && expected.size() == 3) {
        glm::quat q{};
        float e[3] = {0, 0, 0};
        if (!Codec<glm::quat>::decode(q, actual, none) && !decodeNumbers(expected, e, 3, 3))
            return rotationMatches({e[0], e[1], e[2]}, q, tolerance);
    }
    if (kind == FieldKind::Colour) {
        Colour colour;
        // Decoding and encoding again brings the expected colour into the form of the actual one.
        // `expected` is a copy, so the caller's mismatch message still shows the value as it was
        // given.
        if (!Codec<Colour>::decode(colour, expected, none)) expected = Codec<Colour>::encode(colour, none);
    }
    return near ? jsonWithin(expected, actual, tolerance) : jsonNear(expected, actual);
}

// A field of kind Any has no fixed type, so the value it holds at the moment decides. Other kinds,
// such as references and lists, can't be ordered.
bool isNumberKind(FieldKind kind, const Json& actual) {
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Double ||
           (kind == FieldKind::Any && actual.is_number());
}

// `actual` (of `type`) against the comparison in `words`; `what` names it in the message.
StepResult compareValue(const ScenarioContext& ctx, const ValueType& type, const Json& actual, Words words,
                        const std::string& what) {
    Comparison cmp;
    if (auto r = readComparison(words, cmp); !r.ok()) return r;
    // Ordering operators work on the number already parsed into cmp and return here; equality and
    // `~` go on to read the words according to the type.
    if (cmp.orders()) {
        if (!isNumberKind(type.kind, actual))
            return stepMalformed(cmp.expectedText(floatText(cmp.number)) + " compares numbers; " + what +
                                 " is a " + type.typeName);
        // `holds` takes the expected number first and the actual one second; swapped, < and >
        // would give the opposite answer.
        if (cmp.holds(cmp.number, actual.get<double>())) return stepOk();
        return stepMismatch(what, cmp.expectedText(floatText(cmp.number)), valueText(actual));
    }
    // The type decides how the words are read, so this can only be done once the field or handler
    // is known, not when the scenario is checked beforehand.
    auto expected = wordsToJson(type, cmp.value);
    if (!expected.error.empty()) return stepMalformed("expected value of " + what + ": " + expected.error);
    // Must come before valueMatches, which compares references as plain strings: two different
    // spellings of one object's path would otherwise count as unequal.
    if (auto r = canonicalReferences(ctx, type, expected.value); !r.ok()) return r;
    if (valueMatches(type.kind, cmp, expected.value, actual)) return stepOk();
    return stepMismatch(what, cmp.expectedText(valueText(expected.value)), valueText(actual));
}

StepResult expectField(ScenarioContext& ctx, const ScenarioCommand& c) {
    ScenarioRefCodec refs(ctx.paths);
    // A class-wide field takes one word and belongs to no instance, hence the null passed to
    // encode and the comparison starting at word 1. The other form uses two words, path and
    // TYPE.FIELD, so its comparison starts at word 2.
    if (isClassFieldWord(c.args[0])) {
        const FieldInfo* field = nullptr;
        if (auto r = ctx.classField(c.args[0], field); !r.ok()) return r;
        return compareValue(ctx, {field->kind, field->typeName}, field->encode(nullptr, refs), c.argsFrom(1),
                            c.args[0].text);
    }
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    const FieldInfo* field = nullptr;
    if (auto r = ctx.memberField(*object, c.args[1], m, field); !r.ok()) return r;
    return compareValue(ctx, {field->kind, field->typeName}, field->encode(m.self(), refs), c.argsFrom(2),
                        quotedPathOf(*object) + " " + c.args[1].text);
}

// The table's least count of 2 fits the class-wide form but is one short for the other: `PATH
// TYPE.FIELD` alone has two words and no value. This check catches that, then parses the
// comparison. Whether the value suits the field's type is left to compareValue.
StepResult checkField(const ScenarioCommand& c, ScenarioPlan&) {
    const std::size_t first = isClassFieldWord(c.args[0]) ? 1 : 2;
    if (c.args.size() <= first)
        return stepMalformed("expect field takes expect field PATH TYPE.FIELD VALUE or expect field "
                             "TYPE::FIELD VALUE, got " +
                             std::to_string(c.args.size()) + " word(s)");
    Comparison cmp;
    return readComparison(c.argsFrom(first), cmp);
}

// The comparison is read before either object is looked up, so a malformed number is reported even
// when a path does not resolve.
StepResult expectDistance(ScenarioContext& ctx, const ScenarioCommand& c) {
    Comparison cmp;
    double expected = 0;
    if (auto r = readNumberComparison(c.argsFrom(2), cmp, expected); !r.ok()) return r;
    SceneObject* from = nullptr;
    SceneObject* to = nullptr;
    if (auto r = ctx.object(c.args[0], from); !r.ok()) return r;
    if (auto r = ctx.object(c.args[1], to); !r.ok()) return r;
    // The straight-line length between the two positions: offsets of 3 and 4 on two axes give 5.
    double actual = glm::length(from->node().position() - to->node().position());
    if (cmp.holds(expected, actual)) return stepOk();
    return stepMismatch("distance from " + quotedPathOf(*from) + " to " + quotedPathOf(*to),
                        cmp.expectedText(floatText(expected)), floatText(actual));
}

StepResult checkDistance(const ScenarioCommand& c, ScenarioPlan&) {
    Comparison cmp;
    double expected = 0;
    return readNumberComparison(c.argsFrom(2), cmp, expected);
}

// The expected value of an Animator parameter: a number, or true / false for a bool or trigger.
StepResult readParameterComparison(const ScenarioCommand& c, std::vector<ScenarioToken>& words,
                                   Comparison& cmp, double& expected) {
    // Works on a copy, as the command is const and its words are needed unchanged for messages.
    // The caller owns the vector, so it outlives whatever cmp may keep of the words.
    words.assign(c.args.begin() + 2, c.args.end());
    // Parameters are compared as numbers, so `= true` becomes `= 1`. A quoted "true" is left alone
    // and reaches the number reader as text.
    for (ScenarioToken& w : words)
        if (!w.quoted && (w.text == "true" || w.text == "false")) w.text = w.text == "true" ? "1" : "0";
    return readNumberComparison(words, cmp, expected);
}

StepResult expectAnim(ScenarioContext& ctx, const ScenarioCommand& c) {
    std::vector<ScenarioToken> words;
    Comparison cmp;
    double expected = 0;
    if (auto r = readParameterComparison(c, words, cmp, expected); !r.ok()) return r;
    SceneObject* object = nullptr;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    const auto* animator = object->component<Animator>();
    if (!animator) return stepFailed(quotedPathOf(*object) + " has no Animator");
    const std::string& name = c.args[1].text;
    // An optional, so that a misspelt parameter name is reported as missing and can't pass for a
    // parameter whose value is 0.
    const std::optional<double> actual = animator->parameterValue(name);
    if (!actual) return stepFailed(quotedPathOf(*object) + " Animator has no parameter \"" + name + "\"");
    if (cmp.holds(expected, *actual)) return stepOk();
    return stepMismatch(quotedPathOf(*object) + " anim " + name, cmp.expectedText(floatText(expected)),
                        floatText(*actual));
}

// Runs the same reader as expectAnim, so both accept the same words; the object and the parameter
// can be looked up only at run time.
StepResult checkAnim(const ScenarioCommand& c, ScenarioPlan&) {
    std::vector<ScenarioToken> words;
    Comparison cmp;
    double expected = 0;
    return readParameterComparison(c, words, cmp, expected);
}

// The operator word that ends a call's arguments (from the third word on); size() when there is none.
std::size_t callOperator(const ScenarioCommand& c) {
    // The first two words are the path and TYPE.HANDLER. In `PATH T.H 1 2 = 3` the search finds
    // `=` at index 2 of the rest, so the result is 4, an index into c.args. The first operator
    // word found ends the arguments.
    auto words = c.argsFrom(2);
    auto op = std::find_if(words.begin(), words.end(), isOperatorWord);
    return 2 + static_cast<std::size_t>(op - words.begin());
}

StepResult expectCall(ScenarioContext& ctx, const ScenarioCommand& c) {
    SceneObject* object = nullptr;
    MemberRef m;
    if (auto r = ctx.object(c.args[0], object); !r.ok()) return r;
    if (auto r = ctx.member(*object, c.args[1], m); !r.ok()) return r;
    const std::size_t op = callOperator(c);
    // With the operator at index 4 this takes 4 - 2 = 2 words, those at 2 and 3; a handler called
    // without arguments has its operator at 2 and gets an empty span.
    Words args = Words(c.args).subspan(2, op - 2);
    HandlerCallOutcome outcome;
    // The handler is run to obtain its result, so the check brings along whatever side effects the
    // handler has.
    if (auto r = callHandler(ctx, m, args, true, outcome); !r.ok()) return r;
    std::string argsText;
    for (const auto& word : args) argsText += (argsText.empty() ? "" : ", ") + word.text;
    // The handler's declared result type plays the part of a field's type, so results are compared
    // by the same rules as fields.
    return compareValue(ctx, {outcome.handler->resultKind, outcome.handler->resultTypeName}, outcome.result,
                        c.argsFrom(op), quotedPathOf(*object) + " " + c.args[1].text + "(" + argsText + ")");
}

StepResult checkCall(const ScenarioCommand& c, ScenarioPlan&) {
    const std::size_t op = callOperator(c);
    // Here the operator can't be left out as it can for the other comparisons: without it, the
    // expected value would be taken for one more argument.
    if (op == c.args.size())
        return stepMalformed("expect call needs the expected result after the arguments: = VALUE, or another "
                             "operator");
    Comparison cmp;
    return readComparison(c.argsFrom(op), cmp);
}

// kAnyCount stands where arguments or a value may run to many words, such as a vector or a list;
// the check functions then test the shape of the line. Distance and anim have a fixed shape of 3
// to 5 words.
const CommandInfo compareCommandTable[] = {
    {"expect field", "expect field PATH TYPE.FIELD [OP] VALUE | expect field TYPE::FIELD [OP] VALUE", 2,
     kAnyCount, expectField, checkField},
    {"expect distance", "expect distance PATH TO-PATH [OP] N [TOL]", 3, 5, expectDistance, checkDistance},
    {"expect anim", "expect anim PATH PARAM [OP] V [TOL]", 3, 5, expectAnim, checkAnim},
    {"expect call", "expect call PATH TYPE.HANDLER [ARG...] OP VALUE", 4, kAnyCount, expectCall, checkCall},
};

} // namespace

std::span<const CommandInfo> compareCommands() {
    return compareCommandTable;
}

} // namespace qf
