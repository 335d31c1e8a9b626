#pragma once
// `quietfoot play`: loads the first scene of the build list (or --scene NAME) and runs it in a
// window when the program has a front end (see PlaySettings.h), or headless with --headless (or
// without a front end, as in tests), printing its log. Without a display and without --headless
// it says how to get a window and does not start. With --frames or --quit-after it stops after
// that long (headless as fast as it can; in a window at the window's pace), otherwise when the
// game quits, the window closes or SIGINT/SIGTERM arrives; the preference store is committed on
// the way out. A wrong command line (an unknown --scene or --key-at key, window-only options in a
// headless run) is refused before anything loads.

#include "app/PlaySettings.h"

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

class OptionParser;
struct CommonOptions;

int runPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            const FrontEnd& frontEnd = {});

/// The options of `play` (exposed for tests of their parsing).
OptionParser playParser(PlaySettings& settings, CommonOptions& common);

} // namespace qf
