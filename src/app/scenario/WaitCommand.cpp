// wait-until CONDITION [within SECONDS]: runs frames of 1/60 s until a condition holds. The
// condition is any `expect` form without its `expect` (`wait-until active HUD/Popup true`); it is
// checked before the first frame and after each one, for at most round(60 x SECONDS) frames (10 s
// when no time is given). When the time runs out the failure is the condition's last one.
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/math/FloatText.h"

#include <cmath>

namespace qf {

namespace {

constexpr double kWaitFrame = 1.0 / 60.0;
constexpr double kDefaultWait = 10.0;

struct Wait {
    ScenarioCommand condition;
    double seconds = kDefaultWait;
};

StepResult readWait(const ScenarioCommand& c, Wait& wait) {
    std::size_t end = c.args.size();
    if (end >= 3 && !c.args[end - 2].quoted && c.args[end - 2].text == "within") {
        if (auto r = readNumberUpTo(c.args[end - 1], "the time to wait", maxRunSeconds, wait.seconds);
            !r.ok())
            return r;
        end -= 2;
    }
    if (c.args[0].quoted) return stepMalformed("wait-until needs what to wait for (wait-until active ...)");
    wait.condition = {
        c.file, c.line, "expect " + c.args[0].text,
        std::vector<ScenarioToken>(c.args.begin() + 1, c.args.begin() + static_cast<std::ptrdiff_t>(end))};
    return stepOk();
}

// "expected X V, got A" becomes "expected X V within S s, got A".
std::string withinText(const std::string& message, double seconds) {
    const std::string within = " within " + floatText(seconds) + " s";
    auto got = message.find(", got ");
    if (message.starts_with("expected ") && got != std::string::npos)
        return message.substr(0, got) + within + message.substr(got);
    return message + " (after waiting " + floatText(seconds) + " s)";
}

StepResult waitUntil(ScenarioContext& ctx, const ScenarioCommand& c) {
    Wait wait;
    if (auto r = readWait(c, wait); !r.ok()) return r;
    const CommandInfo* condition = findCommand(wait.condition.name);
    const long long frames = std::llround(wait.seconds * 60.0);
    for (long long frame = 0;; ++frame) {
        StepResult r = condition->run(ctx, wait.condition);
        if (r.ok() || r.status == StepStatus::Malformed) return r;
        if (frame == frames) return stepFailed(withinText(r.message, wait.seconds));
        ctx.engine.runFrame(kWaitFrame);
    }
}

StepResult checkWait(const ScenarioCommand& c, ScenarioPlan& plan) {
    Wait wait;
    if (auto r = readWait(c, wait); !r.ok()) return r;
    return checkCommand(wait.condition, plan);
}

const CommandInfo waitCommandTable[] = {
    {"wait-until", "wait-until CONDITION [within SECONDS]", 1, kAnyCount, waitUntil, checkWait},
};

} // namespace

std::span<const CommandInfo> waitCommands() {
    return waitCommandTable;
}

} // namespace qf
