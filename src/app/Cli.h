#pragma once
// The command line of the quietfoot program: `quietfoot VERB [OPTIONS] ...` with the verbs play,
// sim and check (see each verb's header, or `quietfoot VERB --help`). Exit codes: 0 success,
// 1 a failure the verb reports, 2 a command line or file that is written wrong, 70 an internal
// error (an exception no verb caught: a defect, told in one line).

#include "app/PlaySettings.h"

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace qf {

/// `frontEnd`: the desktop front end, for `play` (the program passes it; tests run without one).
int runCli(int argc, char** argv, const FrontEnd& frontEnd = {});
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const FrontEnd& frontEnd = {});

/// EX_SOFTWARE of sysexits.h: the program's own fault.
inline constexpr int internalErrorExit = 70;
/// Runs a verb; an exception that leaves it is told as "quietfoot VERB: internal error: WHAT".
int runGuarded(std::string_view verb, std::ostream& err, const std::function<int()>& run);

} // namespace qf
