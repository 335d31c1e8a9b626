#pragma once
// `quietfoot sim FILE...`: runs scenario files headless (docs/scenarios.md), each on a fresh engine
// over the --data-dir store, in order, stopping at the first that does not pass. Exit 0 when all
// pass, 1 on a failed expectation, 2 on a malformed file. The engine log is quiet unless
// --verbose; a failure prints the log's error lines.

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

int runSim(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
