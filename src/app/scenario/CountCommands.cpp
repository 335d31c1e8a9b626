// Counting events since a mark: plays of a clip, calls of a handler by name, log lines. `mark NAME`
// notes where each record stands; `expect count ... since NAME OP N` counts from there (without
// `since`, from when the engine was made). A mark must be set on an earlier line than its use,
// which is checked before anything runs.
#include "app/scenario/ScenarioArgs.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioComparison.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

#include <optional>

namespace qf {

namespace {

using Words = std::span<const ScenarioToken>;

enum class Counted { Plays, Calls, LogLines };

// What one expect count line asks for. readQuery fills it for both the check and the run, so the
// two can't read a line differently. `level` is set only for log lines, and empty means lines of
// every level.
struct CountQuery {
    Counted what = Counted::Plays;
    std::optional<LogLevel> level;
    std::string subject; ///< the clip, TYPE.HANDLER or log text
    std::string mark;    ///< empty: since the engine was made
    Comparison cmp;
    double expected = 0;
};

// `level` must be empty on entry, since its being set is the sign that a name matched. A quoted
// word is text and is not taken for a level.
StepResult readLevel(const ScenarioToken& word, std::optional<LogLevel>& level) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Warning, LogLevel::Error})
        if (!word.quoted && word.text == logLevelName(l)) level = l;
    if (level) return stepOk();
    return stepMalformed("the log level is debug, warning or error, got \"" + word.text + "\"");
}

// Read as a whole number so that a fraction is refused, then kept as a double because
// Comparison::holds works on doubles.
StepResult readCount(const ScenarioToken& word, double& count) {
    long long whole = 0;
    if (auto r = readInteger(word, "the count", whole); !r.ok()) return r;
    if (whole < 0) return stepMalformed("the count must be 0 or more, got " + word.text);
    count = static_cast<double>(whole);
    return stepOk();
}

// played CLIP | called TYPE.HANDLER | log [LEVEL] "TEXT", then [since MARK] and OP N.
StepResult readQuery(const ScenarioCommand& c, CountQuery& q) {
    Words words(c.args);
    const std::string& kind = words[0].text;
    if (words[0].quoted || (kind != "played" && kind != "called" && kind != "log"))
        return stepMalformed("expect count counts played, called or log, got \"" + kind + "\"");
    q.what = kind == "played" ? Counted::Plays : kind == "called" ? Counted::Calls : Counted::LogLines;
    const std::size_t n = words.size();
    // The line is read from its end, where the operator and the count have fixed places. Index n -
    // 2 is valid because the table demands at least 3 words. `~` is refused: a count is exact.
    if (!isOperatorWord(words[n - 2]) || words[n - 2].text == "~")
        return stepMalformed("expect count ends with =, <, <=, > or >= and a count, as in = 2");
    if (auto r = readComparison(words.last(2), q.cmp); !r.ok()) return r;
    if (auto r = readCount(words[n - 1], q.expected); !r.ok()) return r;
    // What lies between the kind and the operator. For `log error "x" since m >= 2`, n is 7 and
    // this takes 4 words: error "x" since m. For `played = 2` it is empty and refused below.
    Words subject = words.subspan(1, n - 3);
    // An unquoted `since` just before the last word marks the final two words as the mark; cutting
    // them off leaves error "x" in the example. A quoted "since" remains part of the subject.
    if (subject.size() >= 2 && !subject[subject.size() - 2].quoted &&
        subject[subject.size() - 2].text == "since") {
        q.mark = subject.back().text;
        subject = subject.first(subject.size() - 2);
    }
    const std::size_t most = q.what == Counted::LogLines ? 2 : 1;
    if (subject.empty() || subject.size() > most)
        return stepMalformed(
            "expect count takes expect count played CLIP | called TYPE.HANDLER | log [LEVEL] "
            "\"TEXT\", then [since MARK] OP N");
    // Only a log query gets here with two words, the level and then the text.
    if (subject.size() == 2)
        if (auto r = readLevel(subject[0], q.level); !r.ok()) return r;
    q.subject = subject.back().text;
    if (q.what == Counted::Calls) {
        // Both sides of the first dot must be non-empty. callsSince splits at the same dot and
        // relies on its being there.
        auto dot = q.subject.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == q.subject.size())
            return stepMalformed("expected TYPE.HANDLER, got \"" + q.subject + "\"");
    }
    return stepOk();
}

std::size_t playsSince(Engine& engine, const ScenarioMark& mark, const std::string& clip) {
    std::size_t n = 0;
    // The mark holds a number of plays, and the span starts after that many. The comparison adds 1
    // for each play of exactly this clip.
    for (const AudioPlay& play : engine.service<AudioSystem>().playsSince(mark.plays)) n += play.clip == clip;
    return n;
}

std::size_t linesSince(const Log& log, const ScenarioMark& mark, const CountQuery& q) {
    // The mark counts lines from the start, including those the log has since dropped, so it must
    // be shifted to an index. A mark at 120 with 100 dropped gives 20. With 150 dropped the count
    // starts at the oldest line kept; the test also keeps the unsigned subtraction from wrapping.
    std::size_t first = mark.logLines > log.dropped() ? mark.logLines - log.dropped() : 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < log.lines().size(); ++i) {
        const LogLine& line = log.lines()[i];
        // The subject may occur anywhere in the line, so a short text also matches longer messages
        // containing it.
        n += (!q.level || line.level == *q.level) && line.text.find(q.subject) != std::string::npos;
    }
    return n;
}

// Calls of the handler on components of the type or of types derived from it.
StepResult callsSince(Engine& engine, const ScenarioMark& mark, const std::string& subject, std::size_t& n) {
    auto dot = subject.find('.');
    std::string typeName = subject.substr(0, dot);
    std::string handler = subject.substr(dot + 1);
    // Unknown types and handlers are errors and not a count of 0; otherwise a misspelt name would
    // satisfy `= 0`.
    const ComponentType* type = engine.types().find(typeName);
    if (!type) return stepMalformed("no component type \"" + typeName + "\" is registered");
    if (!type->description->hasHandler(handler))
        return stepMalformed(typeName + " has no handler \"" + handler + "\"");
    // Calls are recorded under the name of the type they were made on, so the totals of derived
    // types must be added. With 2 calls on Base, 3 on a type derived from it and 4 on an unrelated
    // one, Base.H gives 5.
    auto total = [&](const HandlerCalls::Counts& counts) {
        std::size_t sum = 0;
        for (const auto& [key, count] : counts) {
            const ComponentType* called = engine.types().find(key.first);
            if (key.second == handler && called && called->isA(typeName)) sum += count;
        }
        return sum;
    };
    // The calls since the mark are the difference of two running totals: 5 now and 2 at the mark
    // give 3. As both are unsigned, the recorded counts must not shrink in between.
    n = total(engine.handlerCalls().counts()) - total(mark.calls);
    return stepOk();
}

// Puts the query back into words for a mismatch message, with the log level only where one was
// given.
std::string countedText(const CountQuery& q) {
    std::string since = q.mark.empty() ? " since the start" : " since mark " + quotedText(q.mark);
    switch (q.what) {
    case Counted::Plays:
        return "plays of " + quotedText(q.subject) + since;
    case Counted::Calls:
        return "calls of " + q.subject + since;
    case Counted::LogLines:
        return (q.level ? std::string(logLevelName(*q.level)) + " " : "") + "log lines containing " +
               quotedText(q.subject) + since;
    }
    return {};
}

StepResult expectCount(ScenarioContext& ctx, const ScenarioCommand& c) {
    CountQuery q;
    if (auto r = readQuery(c, q); !r.ok()) return r;
    // A default mark stands in when the line names none. It is declared out here because `mark`
    // below may refer to it until the end of the function.
    ScenarioMark start;
    // `at` throws for an unknown name, so this relies on checkCount having refused such lines
    // before the run.
    const ScenarioMark& mark = q.mark.empty() ? start : ctx.marks.at(q.mark);
    std::size_t actual = 0;
    if (q.what == Counted::Plays) actual = playsSince(ctx.engine, mark, q.subject);
    if (q.what == Counted::LogLines) actual = linesSince(ctx.engine.log(), mark, q);
    if (q.what == Counted::Calls)
        if (auto r = callsSince(ctx.engine, mark, q.subject, actual); !r.ok()) return r;
    if (q.cmp.holds(q.expected, static_cast<double>(actual))) return stepOk();
    return stepMismatch(countedText(q), q.cmp.expectedText(c.args.back().text), std::to_string(actual));
}

// plan.marks holds the names that checkMark has collected so far, so the lines must be checked in
// their order in the scenario; that is what makes a mark set further down count as missing.
StepResult checkCount(const ScenarioCommand& c, ScenarioPlan& plan) {
    CountQuery q;
    if (auto r = readQuery(c, q); !r.ok()) return r;
    if (!q.mark.empty() && !plan.marks.contains(q.mark))
        return stepMalformed("no mark " + quotedText(q.mark) + " is set on an earlier line");
    return stepOk();
}

// Notes all three records at once, so one mark serves every kind of count. Setting the same name
// again replaces the old mark, and later lines count from the new one.
StepResult mark(ScenarioContext& ctx, const ScenarioCommand& c) {
    ctx.marks[c.args[0].text] = {ctx.engine.log().size(), ctx.engine.service<AudioSystem>().playCount(),
                                 ctx.engine.handlerCalls().counts()};
    return stepOk();
}

// Collects the name only; the records themselves are noted when the line runs.
StepResult checkMark(const ScenarioCommand& c, ScenarioPlan& plan) {
    plan.marks.insert(c.args[0].text);
    return stepOk();
}

// The most words an expect count can use is 7, for a log query with a level and a mark; the least
// is 3, as in `played CLIP = 2` without its operator's neighbour missing, which readQuery then
// sorts out.
const CommandInfo countCommandTable[] = {
    {"mark", "mark NAME", 1, 1, mark, checkMark},
    {"expect count",
     "expect count played CLIP | called TYPE.HANDLER | log [LEVEL] \"TEXT\", then [since MARK] OP N", 3, 7,
     expectCount, checkCount},
};

} // namespace

std::span<const CommandInfo> countCommands() {
    return countCommandTable;
}

} // namespace qf
