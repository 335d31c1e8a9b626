#pragma once
// `quietfoot check [SCENE...]`: validates scene files (by build-list name or path) without
// running them, or every scenes/*.json of the assets folder when none is named: the scene's
// structure, fields and game rules, then the asset files it names (AssetFileCheck.h). Prints each
// error as "FILE POINTER: REASON", then "check: N scene(s) OK"; exit 1 when anything failed.
// The preference store is kept in memory unless --data-dir names a folder.

#include "platform/scene/SceneError.h"

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace qf {

class Engine;

/// What check says of one scene (a build-list name or a file's path): its own errors, then, once
/// it builds cleanly, the asset files it names that are missing or lead out of `assets`.
std::vector<SceneError> checkScene(Engine& engine, const std::filesystem::path& assets,
                                   const std::string& scene);

int runCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace qf
