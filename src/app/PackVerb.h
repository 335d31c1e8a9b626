#pragma once
// `quietfoot pack DIR OUT`: bundles a content-package folder into one package file (the format of
// docs/packages.md). DIR holds package.json ({"name": "NightProps"}), optionally templates.json
// (a scene file whose "templates" are the package's object templates), scenes/NAME.json, and any
// other files it carries. Every template and scene must build, and the assets they name must be
// in the game's assets folder (--assets), before OUT is written; OUT is written whole or not at all.

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

int runPack(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
