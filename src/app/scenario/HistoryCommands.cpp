// Checking what happened since the last check of the same kind: log lines, audio plays, opened
// pages, quit.
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/math/FloatText.h"
#include "platform/services/AppServices.h"

#include <algorithm>

namespace qf {

namespace {

// Caps both the log lines and the audio plays listed in a failure message. With 10 lines since the
// cursor, the first 8 are printed and then "...".
constexpr std::size_t kLinesShown = 8;

struct LogQuery {
    std::optional<LogLevel> level;
    std::string text;
};

// The text is the last word, and a level is read only when a second word stands before it. The
// command table admits one or two words, so back() has something to return.
StepResult readQuery(const ScenarioCommand& c, LogQuery& query) {
    query.text = c.args.back().text;
    if (c.args.size() == 1) return stepOk();
    const std::string& level = c.args[0].text;
    // A quoted level matches nothing here, so `"error" "TEXT"` ends in the malformed message below
    // rather than being taken as the level error.
    for (LogLevel l : {LogLevel::Debug, LogLevel::Warning, LogLevel::Error})
        if (!c.args[0].quoted && level == logLevelName(l)) query.level = l;
    if (!query.level) return stepMalformed("the log level is debug, warning or error, got \"" + level + "\"");
    return stepOk();
}

// The lines written since the cursor (those still kept).
std::span<const LogLine> linesSince(const Log& log, std::size_t cursor) {
    // The cursor also counts lines the log has since dropped, while lines() holds the kept ones,
    // so the dropped count is taken off. A cursor of 120 with 100 dropped gives index 20. A cursor
    // of 50 with 100 dropped gives 0, where a plain unsigned subtraction would wrap to a huge
    // index.
    std::size_t first = cursor > log.dropped() ? cursor - log.dropped() : 0;
    // subspan must not start past the end, so the index is held to the number of kept lines; at
    // that limit the result is an empty span.
    return std::span<const LogLine>(log.lines()).subspan(std::min(first, log.lines().size()));
}

// Returns the earliest match, by case-sensitive substring. The pointer refers to a line in the
// log's own storage, so use it before anything more is logged.
const LogLine* findLine(std::span<const LogLine> lines, const LogQuery& q) {
    for (const LogLine& line : lines)
        if ((!q.level || line.level == *q.level) && line.text.find(q.text) != std::string::npos) return &line;
    return nullptr;
}

std::string lineText(const LogLine& line) {
    return "[" + std::string(logLevelName(line.level)) + "] " + line.text;
}

// "log line containing ..." with its level when one is asked for.
std::string describe(const LogQuery& q) {
    std::string level = q.level ? std::string(logLevelName(*q.level)) + " " : "";
    return level + "log line containing " + quotedText(q.text);
}

// Searches the lines after the shared log cursor. A failed check leaves the cursor where it was,
// so the same lines can still be matched by a later log check.
StepResult expectLog(ScenarioContext& ctx, const ScenarioCommand& c) {
    LogQuery query;
    if (auto r = readQuery(c, query); !r.ok()) return r;
    auto lines = linesSince(ctx.engine.log(), ctx.logCursor);
    if (findLine(lines, query)) {
        // The cursor goes to the end of the log, not just behind the matching line. If A and B
        // were both logged before this check, matching A also uses up B, and a following check for
        // B fails unless it is logged again.
        ctx.logCursor = ctx.engine.log().size();
        return stepOk();
    }
    std::string got = lines.empty() ? "no lines" : std::to_string(lines.size()) + " other line(s):";
    for (std::size_t i = 0; i < std::min(lines.size(), kLinesShown); ++i) got += "\n  " + lineText(lines[i]);
    if (lines.size() > kLinesShown) got += "\n  ...";
    // The article goes with the first word of describe(): "an error log line", but "a debug log
    // line", or "a log line" without a level.
    std::string article = query.level == LogLevel::Error ? "an " : "a ";
    return stepFailed("expected " + article + describe(query) + " since the last log check, got " + got);
}

// The reverse of expectLog on the same cursor: passing it also uses up the lines looked at, so a
// later `expect log` sees only newer ones.
StepResult expectNoLog(ScenarioContext& ctx, const ScenarioCommand& c) {
    LogQuery query;
    if (auto r = readQuery(c, query); !r.ok()) return r;
    // The offending line is copied into the message at once, while the pointer into the log is
    // still good.
    if (const LogLine* line = findLine(linesSince(ctx.engine.log(), ctx.logCursor), query))
        return stepFailed("expected no " + describe(query) + " since the last log check, got " +
                          lineText(*line));
    ctx.logCursor = ctx.engine.log().size();
    return stepOk();
}

// "clip" from "Source" at 1.5 s
std::string playText(const AudioPlay& play) {
    return quotedText(play.clip) + " from " + quotedText(play.sourcePath) + " at " + floatText(play.time) +
           " s";
}

std::string playsText(std::span<const AudioPlay> plays) {
    if (plays.empty()) return "none";
    std::string out;
    for (std::size_t i = 0; i < std::min(plays.size(), kLinesShown); ++i)
        out += (i ? ", " : "") + playText(plays[i]);
    if (plays.size() > kLinesShown) out += ", ...";
    return out;
}

// The clip must equal the whole recorded name, unlike log text, which may match a part of the
// line. As with the log, the cursor moves to the newest play only on success, past plays of other
// clips too.
StepResult expectPlayed(ScenarioContext& ctx, const ScenarioCommand& c) {
    AudioSystem& audio = ctx.engine.service<AudioSystem>();
    auto plays = audio.playsSince(ctx.playedCursor);
    const std::string& clip = c.args[0].text;
    if (std::any_of(plays.begin(), plays.end(), [&](const AudioPlay& p) { return p.clip == clip; })) {
        ctx.playedCursor = audio.playCount();
        return stepOk();
    }
    return stepFailed("expected a play of " + quotedText(clip) + " since the last audio check, got " +
                      playsText(plays));
}

// With a clip, only plays of that clip count: the level's steps and ambience sound all along.
StepResult expectNoPlayed(ScenarioContext& ctx, const ScenarioCommand& c) {
    AudioSystem& audio = ctx.engine.service<AudioSystem>();
    auto plays = audio.playsSince(ctx.playedCursor);
    // Without a clip a single play of anything fails the check.
    if (c.args.empty()) {
        if (!plays.empty())
            return stepFailed("expected no play since the last audio check, got " + playsText(plays));
    } else {
        const std::string& clip = c.args[0].text;
        auto hit =
            std::find_if(plays.begin(), plays.end(), [&](const AudioPlay& p) { return p.clip == clip; });
        if (hit != plays.end())
            return stepFailed("expected no play of " + quotedText(clip) +
                              " since the last audio check, got " + playText(*hit));
    }
    // Plays of other clips that were passed over above are used up as well, so an `expect played`
    // after this line cannot find them.
    ctx.playedCursor = audio.playCount();
    return stepOk();
}

// The cursor is an index into the list of opened pages. It moves to the end of that list when the
// page is found, and stays put on failure.
StepResult expectOpened(ScenarioContext& ctx, const ScenarioCommand& c) {
    const auto& urls = ctx.engine.app().openedUrls();
    // Holding the cursor to the list's size keeps the iterator within the range, since one past
    // end() may not even be formed.
    auto since = urls.begin() + static_cast<std::ptrdiff_t>(std::min(ctx.openedCursor, urls.size()));
    if (std::find(since, urls.end(), c.args[0].text) != urls.end()) {
        ctx.openedCursor = urls.size();
        return stepOk();
    }
    std::string got = since == urls.end() ? "none" : "";
    for (auto it = since; it != urls.end(); ++it) got += (it == since ? "" : ", ") + quotedText(*it);
    return stepFailed("expected the game to open " + quotedText(c.args[0].text) +
                      " since the last check, got " + got);
}

// The quit request is a flag the game raises once; it stays raised.
StepResult expectQuit(ScenarioContext& ctx, const ScenarioCommand&) {
    // No cursor is involved, so a second `expect quit` passes on the same request.
    if (ctx.engine.app().quitRequested()) return stepOk();
    return stepFailed("expected the game to ask to quit, got no request");
}

// The two numbers are the fewest and the most words. The functions above index args without
// testing its size, so lowering a minimum here means adding such a test there. `expect no-played`
// has a minimum of 0 and does test for empty args.
const CommandInfo historyCommandTable[] = {
    {"expect log", "expect log [debug|warning|error] \"TEXT\"", 1, 2, expectLog},
    {"expect no-log", "expect no-log [debug|warning|error] \"TEXT\"", 1, 2, expectNoLog},
    {"expect played", "expect played CLIP", 1, 1, expectPlayed},
    {"expect no-played", "expect no-played [CLIP]", 0, 1, expectNoPlayed},
    {"expect opened", "expect opened URL", 1, 1, expectOpened},
    {"expect quit", "expect quit", 0, 0, expectQuit},
};

} // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const CommandInfo> historyCommands() {
    return historyCommandTable;
}

} // namespace qf
