/*
 * Runs the engine frame by frame without a window until a signal, a quit request or a limit ends
 * it. Each frame advances the game by the same frameSeconds however long it took to compute, so
 * game time depends only on the frame count. With a frame or time limit the loop goes as fast as
 * it can; with neither it is paced to real time.
 */
#include "app/HeadlessRunner.h"

#include "app/StopSignals.h"

#include "platform/core/Engine.h"
#include "platform/services/AppServices.h"

#include <chrono>
#include <thread>

namespace qf {

std::string_view stopName(HeadlessRunner::Stop stop) {
    switch (stop) {
    case HeadlessRunner::Stop::Quit:
        return "the game asked to quit";
    case HeadlessRunner::Stop::FrameLimit:
        return "frame limit reached";
    case HeadlessRunner::Stop::TimeLimit:
        return "time limit reached";
    case HeadlessRunner::Stop::Signal:
        return "stopped by a signal";
    case HeadlessRunner::Stop::WindowClosed:
        return "the window was closed";
    }
    return "stopped";
}

// The order decides which reason is reported when several hold at once. As run() asks before each
// frame, a limit of 0 frames runs none.
std::optional<HeadlessRunner::Stop> HeadlessRunner::limitReached(const Limits& limits,
                                                                 const StopSignals& signals) const {
    if (signals.received()) return Stop::Signal;
    if (engine_.app().quitRequested()) return Stop::Quit;
    if (limits.frames && frames_ >= *limits.frames) return Stop::FrameLimit;
    // Less 1e-9 so that 1 s is 60 frames, not 61, whatever the rounding of the sum.
    if (limits.seconds && static_cast<double>(frames_) * frameSeconds >= *limits.seconds - 1e-9)
        return Stop::TimeLimit;
    return std::nullopt;
}

HeadlessRunner::Stop HeadlessRunner::run(const Limits& limits) {
    StopSignals signals;
    const bool realTime = !limits.frames && !limits.seconds;
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
    auto next = Clock::now();
    while (true) {
        if (auto stop = limitReached(limits, signals)) return *stop;
        engine_.runFrame(frameSeconds);
        ++frames_;
        reportRequests();
        if (!realTime) continue;
        // Advancing the deadline by a fixed step, not from now, lets short delays be made up. At
        // 60 frames a second, 50 ms late means a few frames without sleep, while more than about
        // 167 ms late starts the schedule afresh.
        next += frame;
        auto now = Clock::now();
        // After a stall (a slow frame, a suspended process) keep the pace from now, without a burst.
        if (now > next + 10 * frame) next = now;
        std::this_thread::sleep_until(next);
    }
}

void HeadlessRunner::reportRequests() {
    const auto& urls = engine_.app().openedUrls();
    // urlsReported_ keeps its place between frames, so each request is logged once.
    for (; urlsReported_ < urls.size(); ++urlsReported_)
        engine_.log().debug("app: the game asked to open " + urls[urlsReported_] + " (not opened: headless)");
}

} // namespace qf
