#pragma once
// Calling a registered handler from a scenario's words, for `call` and `expect call`. Of several
// handlers of one name, the first whose arguments fit the words is called; the call is recorded
// with the engine's handler calls, like a button's or a delayed call.

#include "app/scenario/ScenarioContext.h"
#include "platform/core/FieldCodec.h"

#include <span>

namespace qf {

struct HandlerInfo;

struct HandlerCallOutcome {
    const HandlerInfo* handler = nullptr; ///< the one called
    Json result;                          ///< what it returned, encoded; null for nothing
};

/// Calls m's handler with `words` as its arguments. With `needsResult`, only handlers that
/// return a value are considered.
StepResult callHandler(ScenarioContext& ctx, const MemberRef& m, std::span<const ScenarioToken> words,
                       bool needsResult, HandlerCallOutcome& outcome);

} // namespace qf
