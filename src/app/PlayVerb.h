#pragma once
// `quietfoot play`: loads the first scene of the build list (or --scene NAME) and runs it. Until a
// desktop front end exists the game always runs headless, printing its log: with --frames or
// --quit-after it runs that long as fast as it can, otherwise in real time until the game quits
// or SIGINT/SIGTERM; the preference store is committed on the way out.

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

int runPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
