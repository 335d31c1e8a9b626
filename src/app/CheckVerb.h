#pragma once
// `quietfoot check [SCENE...]`: validates scene files (by build-list name or path) without
// running them, or every scenes/*.json of the assets folder when none is named: the scene's
// structure, fields and game rules, then the asset files it names (AssetFileCheck.h). Prints each
// error as "FILE POINTER: REASON", then "check: N scene(s) OK"; exit 1 when anything failed.
// The preference store is kept in memory unless --data-dir names a folder.

#include <iosfwd>
#include <span>
#include <string>

namespace qf {

int runCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
