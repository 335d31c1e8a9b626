/*
 * Finds a component's handler by name, converts the scenario words to its arguments and calls it.
 * Handlers are tried in the order they are described, and the first whose words convert and whose
 * call succeeds ends the search. The last reason for a refusal is kept, to explain the failure
 * when none works.
 */
#include "app/scenario/ScenarioCalls.h"

#include "app/scenario/ScenarioRefCodec.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

#include <vector>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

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
        // One value may use several words, so the position advances by what takeValue consumed,
        // not by one.
        at += used;
    }
    // Leftover words make the handler unfit, so another of the same name that takes more arguments
    // can still be tried.
    if (at < words.size()) why = h.signature() + ": too many arguments, from \"" + words[at].text + "\"";
    return at == words.size();
}

} // namespace

StepResult callHandler(ScenarioContext& ctx, const MemberRef& m, Words words, bool needsResult,
                       HandlerCallOutcome& outcome) {
    std::string why;
    bool named = false;
    for (const HandlerInfo& h : m.type->description->handlers) {
        // Handlers skipped for returning nothing do not set named, which lets the messages below
        // tell "returns nothing" from "no such handler".
        if (h.name != m.member || (needsResult && !h.returnsValue())) continue;
        named = true;
        // Fresh for each handler, because a failed conversion leaves the earlier arguments in the
        // list.
        std::vector<Json> args;
        if (!argumentsFor(h, words, args, why)) continue;
        ScenarioRefCodec refs(ctx.paths);
        auto error = h.callReturning(m.self(), args, refs, outcome.result);
        if (!error) {
            outcome.handler = &h;
            ctx.engine.handlerCalls().record(m.component->type().name, h.name);
            return stepOk();
        }
        // An unresolved scene path ends the search as a failed step instead of a malformed one:
        // the words fit, but the scene lacks the object.
        if (!refs.missingPath().empty()) return stepFailed(refs.missingPath());
        why = h.signature() + ": " + error->reason;
    }
    if (!named && needsResult && m.type->description->hasHandler(m.member))
        return stepMalformed(m.typeName + "." + m.member + " returns nothing to compare");
    if (!named) return stepMalformed(m.typeName + " has no handler \"" + m.member + "\"");
    return stepMalformed("cannot call " + m.typeName + "." + m.member + ": " + why);
}

} // namespace qf
