#pragma once
// The command line of the quietfoot program: `quietfoot VERB [OPTIONS] ...` with the verbs play,
// sim and check (see each verb's header, or `quietfoot VERB --help`). Exit codes: 0 success,
// 1 a failure the verb reports, 2 a command line or file that is written wrong.

#include "app/PlaySettings.h"

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

/// `frontEnd`: the desktop front end, for `play` (the program passes it; tests run without one).
int runCli(int argc, char** argv, const FrontEnd& frontEnd = {});
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const FrontEnd& frontEnd = {});

} // namespace qf
