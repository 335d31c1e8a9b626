#pragma once
// `quietfoot play`: loads the first scene of the build list (or --scene NAME) and runs it, in a
// window when a display is available and the program has a front end (see PlaySettings.h), or
// headless, printing its log. With --frames or --quit-after it stops after that long (headless as
// fast as it can; in a window at the window's pace), otherwise when the game quits, the window
// closes or SIGINT/SIGTERM arrives; the preference store is committed on the way out.

#include "app/PlaySettings.h"

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

class OptionParser;
struct CommonOptions;

int runPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            WindowPlayer window = nullptr);

/// The options of `play` (exposed for tests of their parsing).
OptionParser playParser(PlaySettings& settings, CommonOptions& common);

} // namespace qf
