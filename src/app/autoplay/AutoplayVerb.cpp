/*
 * Runs the bot as a pass-or-fail check and prints what came of it. The options become an
 * AutoplaySettings, runAutoplay plays it, and the outcome picks the report and the exit code. An
 * ordinary run passes when the game is complete in time; if it falls short unrecorded, it is
 * played a second time with a tape. A soak is judged by reportMemory instead.
 */
#include "app/autoplay/AutoplayVerb.h"

#include "app/CommonOptions.h"
#include "app/OptionParser.h"
#include "app/TextValues.h"
#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace qf {

namespace {

using Reason = std::optional<std::string>;

/// The soak's memory must stay within this share of its size after the first minute.
constexpr double flatMemoryShare = 0.05;

// soakMinutes at 0 means no soak, and an empty tape means the default name made from the seed.
struct VerbSettings {
    double minutes = 20.0;
    double soakMinutes = 0.0;
    std::filesystem::path tape;
    bool keepTape = false;
    bool quiet = false;
};

// On a refusal out is left alone. The range test relies on parseNumber having turned away "nan"
// and "inf".
Reason readMinutes(std::string_view v, double& out) {
    auto m = parseNumber(v);
    if (!m || *m <= 0 || *m > 24 * 60)
        return "expected minutes above 0 and at most 1440, got \"" + std::string(v) + "\"";
    out = *m;
    return std::nullopt;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// For example, 72000 frames are 1200.0 s simulated; done in 10 s of wall time, that prints 120x
// real time. A wall time of zero prints 0x instead of dividing by it.
std::string speedText(const AutoplayOutcome& o) {
    return std::to_string(o.frames) + " frames, " + fixed(o.simulated, 1) + " s simulated in " +
           fixed(o.wall, 2) + " s (" + fixed(o.wall > 0 ? o.simulated / o.wall : 0.0, 0) + "x real time)";
}

// Flat: every sample within the share of the first one.
bool reportMemory(const AutoplayOutcome& o, std::ostream& out) {
    // With no sample there is nothing to compare, so a short soak counts as a pass.
    if (o.residentPerMinute.empty()) {
        out << "autoplay: soak: too short to sample memory (one simulated minute at least)\n";
        return true;
    }
    const double first = static_cast<double>(o.residentPerMinute.front());
    // Each sample is compared with the first, not with the one before it, so slow growth adds up;
    // shrinking counts as well. From a first sample of 200 MiB, 208 is 0.04 off and flat, while
    // 212 is 0.06 off and fails.
    double worst = 0.0;
    for (auto bytes : o.residentPerMinute)
        worst = std::max(worst, std::abs(static_cast<double>(bytes) - first) / first);
    const auto [low, high] = std::minmax_element(o.residentPerMinute.begin(), o.residentPerMinute.end());
    const bool flat = worst <= flatMemoryShare;
    out << "autoplay: soak: resident memory after minute 1: " << fixed(first / 1048576.0, 1) << " MiB; "
        << o.residentPerMinute.size() << " samples from " << fixed(static_cast<double>(*low) / 1048576.0, 1)
        << " to " << fixed(static_cast<double>(*high) / 1048576.0, 1) << " MiB, at most "
        << fixed(worst * 100.0, 2) << " % off: " << (flat ? "flat" : "NOT flat (more than 5 %)") << "\n";
    out << "autoplay: soak: MiB per minute:";
    for (auto bytes : o.residentPerMinute) out << " " << fixed(static_cast<double>(bytes) / 1048576.0, 1);
    out << "\n";
    return flat;
}

} // namespace

int runAutoplayVerb(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommonOptions common;
    VerbSettings s;
    OptionParser parser("quietfoot autoplay [OPTIONS]",
                        "A bot plays the Gameplay level to game complete with the neighbour about, by the "
                        "player's own input, and prints its task log; exit 1 when it does not finish in time "
                        "(a replay tape of the run is left then).");
    addCommonOptions(parser, common, true);
    parser.value("--minutes", "M", "simulated minutes the game must be complete within (default 20)",
                 [&s](std::string_view v) { return readMinutes(v, s.minutes); });
    parser.value("--tape", "FILE", "where a failed run's replay tape goes (default autoplay-seedN.qfreplay)",
                 [&s](std::string_view v) -> Reason {
                     // An empty path already selects the default name, so an empty argument is
                     // refused rather than quietly read as that.
                     if (v.empty()) return "the file name is empty";
                     s.tape = v;
                     return std::nullopt;
                 });
    parser.flag("--keep-tape", "record the tape of a run that finishes too", s.keepTape);
    parser.value("--soak", "M",
                 "play again and again for M simulated minutes (no tape) and check that memory stays flat",
                 [&s](std::string_view v) { return readMinutes(v, s.soakMinutes); });
    parser.flag("--quiet", "print the outcome only, not the task log", s.quiet);
    std::vector<std::string> operands;
    auto parsed = parser.parse(args, operands);
    if (parsed.outcome == OptionParser::Outcome::Help) {
        out << parser.usage();
        return 0;
    }
    if (parsed.outcome == OptionParser::Outcome::Error || !operands.empty()) {
        err << "autoplay: "
            << (parsed.error.empty() ? "unexpected argument " + operands.front() : parsed.error) << "\n"
            << parser.shortUsage();
        return 2;
    }
    if (auto problem = locateAssets(common, programFolder())) {
        err << "autoplay: " << *problem << "\n";
        return 1;
    }
    // Without --data-dir the store stays in memory: every run starts a new game.
    const bool soak = s.soakMinutes > 0.0;
    AutoplaySettings run;
    run.soak = soak;
    // A soak's own length replaces --minutes, which then has no effect.
    run.limitSeconds = (soak ? s.soakMinutes : s.minutes) * 60.0;
    const std::filesystem::path tape =
        s.tape.empty() ? std::filesystem::path("autoplay-seed" + std::to_string(common.seed) + ".qfreplay")
                       : s.tape;
    // Only --keep-tape records the first run. In a soak run.tape stays empty, so --tape and
    // --keep-tape do nothing there.
    if (s.keepTape && !soak) run.tape = tape;
    if (!s.quiet) run.log = [&out](const std::string& line) { out << "  " << line << "\n"; };
    out << "autoplay: seed " << common.seed << (soak ? ", soak of " + fixed(s.soakMinutes, 1) + " min" : "")
        << "\n";
    AutoplayOutcome o = runAutoplay(common, run);
    // Needs a run that met no error, fell short of completion and has no tape yet. With
    // --keep-tape the first run is already recorded, so nothing is played again.
    if (o.error.empty() && !soak && !o.complete && run.tape.empty()) {
        // A run is its seed and its input, so the same run again, recorded this time, fails the
        // same way; recording costs most of a fast run's time, so only a failed one pays for it.
        out << "autoplay: not complete: playing the run again to record its tape\n";
        run.tape = tape;
        // The task log was printed during the first run unless --quiet was given; without this it
        // would appear twice.
        run.log = nullptr;
        const AutoplayOutcome recorded = runAutoplay(common, run);
        // The second run supplies only its error and whether it finished. The figures printed
        // further down are still those of the first run.
        if (!recorded.error.empty()) o.error = recorded.error;
        if (recorded.complete) {
            err << "autoplay: the recorded run finished where the first did not: the two runs differ, so the "
                   "game does not repeat itself (its tape: "
                << tape.string() << ")\n";
            return 1;
        }
    }
    // Comes before the reports, so a run whose tape could not be written exits with 1 even if the
    // game was completed.
    if (!o.error.empty()) {
        err << "autoplay: " << o.error << "\n";
        return 1;
    }
    const std::string counts =
        std::to_string(o.tasks) + " task(s), " + std::to_string(o.catches) + " catch(es)";
    if (soak) {
        out << "autoplay: soak: " << o.games << " game(s) complete, " << counts << "; " << speedText(o)
            << "\n";
        // The memory check alone sets a soak's exit code; the number of games is only printed.
        return reportMemory(o, out) ? 0 : 1;
    }
    if (o.complete) {
        out << "autoplay: game complete in " << fixed(o.simulated / 60.0, 2) << " simulated min, " << counts
            << "; " << speedText(o) << "\n";
        if (s.keepTape) out << "autoplay: the tape is " << tape.string() << "\n";
        return 0;
    }
    // run.tape is set by now in either case: from the start by --keep-tape, or by the second run
    // above.
    err << "autoplay: not complete within " << fixed(s.minutes, 1) << " simulated min (" << counts << "); "
        << speedText(o) << "\nautoplay: the run's replay tape is " << run.tape.string()
        << " (quietfoot play --replay " << run.tape.string() << " --headless)\n";
    return 1;
}

} // namespace qf
