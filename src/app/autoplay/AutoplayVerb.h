#pragma once
// `quietfoot autoplay`: the bot plays the Gameplay level to game complete from the start point the
// seed picks, with the neighbour active, and prints its task log; `--soak` plays on for a time and
// checks that memory stays flat (docs/autoplay.md).

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

int runAutoplayVerb(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
