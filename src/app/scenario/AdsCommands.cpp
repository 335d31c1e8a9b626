// The simulated advertising network: its settings (a video ready or not, loads failing, what a
// shown video does), events handed to the game at once, and checks of the SDK calls the game made
// since the last such check (`expect ads-call` moves just past the call it found, so a run of them
// checks the order of the calls).
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/ads/AdsNetwork.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace qf {

namespace {

// Looks the network up in the engine at each use, so the commands hold no pointer of their own to
// it.
AdsNetwork& ads(ScenarioContext& ctx) {
    return ctx.engine.service<AdsNetwork>();
}

StepResult adsReady(ScenarioContext& ctx, const ScenarioCommand& c) {
    bool ready = false;
    // A word that is not a boolean returns here, before setReady, so a bad line leaves the setting
    // as it was.
    if (auto r = readBool(c.args[0], "whether a video is ready", ready); !r.ok()) return r;
    ads(ctx).setReady(ready);
    return stepOk();
}

StepResult adsLoadFails(ScenarioContext& ctx, const ScenarioCommand& c) {
    bool fails = false;
    if (auto r = readBool(c.args[0], "whether loads fail", fails); !r.ok()) return r;
    ads(ctx).setLoadFails(fails);
    return stepOk();
}

// The check function of ads-video. It parses the outcome word with the same enumFromName call as
// adsVideo and drops the result, so a misspelt outcome can be reported without touching the
// network. The optional SECONDS word is read by adsVideo.
StepResult checkOutcome(const ScenarioCommand& c, ScenarioPlan&) {
    AdVideoOutcome outcome{};
    if (!enumFromName(c.args[0].text, outcome))
        return stepMalformed("a video's outcome is watch, skip or fail, got \"" + c.args[0].text + "\"");
    return stepOk();
}

StepResult adsVideo(ScenarioContext& ctx, const ScenarioCommand& c) {
    AdVideoOutcome outcome{};
    if (!enumFromName(c.args[0].text, outcome))
        return stepMalformed("a video's outcome is watch, skip or fail, got \"" + c.args[0].text + "\"");
    ads(ctx).setOutcome(outcome);
    // Without SECONDS the length set before stays in force. Zero is refused as well as negative
    // numbers.
    if (c.args.size() > 1) {
        double seconds = 0;
        if (auto r = readNumber(c.args[1], "the video's length", seconds); !r.ok()) return r;
        if (seconds <= 0) return stepMalformed("a video's length must be above 0, got " + c.args[1].text);
        ads(ctx).setVideoSeconds(seconds);
    }
    return stepOk();
}

StepResult adsEvent(ScenarioContext& ctx, const ScenarioCommand& c) {
    long long code = 0;
    if (auto r = readInteger(c.args[0], "the event code", code); !r.ok()) return r;
    ads(ctx).deliver(static_cast<int>(code), c.args.size() > 1 ? c.args[1].text : "");
    return stepOk();
}

// An empty list reads "none", so that a failure message still says something after "got".
std::string callsText(std::span<const std::string> calls) {
    if (calls.empty()) return "none";
    std::string out;
    for (const auto& call : calls) out += (out.empty() ? "" : ", ") + call;
    return out;
}

// The calls from the cursor to the end. The cursor is capped at the list's size because subspan
// with an offset past the end is undefined; at the cap the result is an empty span.
std::span<const std::string> callsSince(ScenarioContext& ctx) {
    std::span<const std::string> all = ads(ctx).calls();
    return all.subspan(std::min(ctx.adsCallCursor, all.size()));
}

StepResult expectAdsCall(ScenarioContext& ctx, const ScenarioCommand& c) {
    auto since = callsSince(ctx);
    auto hit = std::find(since.begin(), since.end(), c.args[0].text);
    // The index is relative to the cursor, hence the addition: with the cursor at 2 and the call
    // found at index 1 of the rest, the cursor becomes 2 + 1 + 1 = 4. Calls skipped on the way
    // can't be matched by a later check. A failed check leaves the cursor alone.
    if (hit != since.end()) {
        // Just past the call found, so that checks one after another follow the calls' order.
        ctx.adsCallCursor += static_cast<std::size_t>(hit - since.begin()) + 1;
        return stepOk();
    }
    return stepFailed("expected the SDK call " + c.args[0].text + " since the last check, got " +
                      callsText(since));
}

StepResult expectNoAdsCall(ScenarioContext& ctx, const ScenarioCommand& c) {
    auto since = callsSince(ctx);
    // Without a name, one call of whatever kind is enough to fail; with a name, other calls are
    // tolerated.
    const bool any = c.args.empty() ? !since.empty()
                                    : std::find(since.begin(), since.end(), c.args[0].text) != since.end();
    if (any)
        return stepFailed("expected no SDK call" + (c.args.empty() ? std::string() : " " + c.args[0].text) +
                          " since the last check, got " + callsText(since));
    // Success uses up everything seen so far, including calls with other names when NAME was
    // given, so a later expect ads-call finds only newer ones.
    ctx.adsCallCursor = ads(ctx).calls().size();
    return stepOk();
}

// The two numbers are the least and most words after the command's name. The functions index
// c.args without looking at its size, so the least count must cover each word they read
// unconditionally.
const CommandInfo adsCommandTable[] = {
    {"ads-ready", "ads-ready true|false", 1, 1, adsReady},
    {"ads-load-fails", "ads-load-fails true|false", 1, 1, adsLoadFails},
    {"ads-video", "ads-video watch|skip|fail [SECONDS]", 1, 2, adsVideo, checkOutcome},
    {"ads-event", "ads-event CODE [\"ERROR\"]", 1, 2, adsEvent},
    {"expect ads-call", "expect ads-call NAME", 1, 1, expectAdsCall},
    {"expect no-ads-call", "expect no-ads-call [NAME]", 0, 1, expectNoAdsCall},
};

} // namespace

std::span<const CommandInfo> adsCommands() {
    return adsCommandTable;
}

} // namespace qf
