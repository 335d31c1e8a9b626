#pragma once
// Reading an animation controller file (JSON, below the assets folder; the format is in
// docs/animation.md). Every problem is reported, each with the file, a JSON pointer into it and
// what is wrong, and a file with any problem gives no controller: an Animator never plays half a
// controller.
//
//   auto read = readAnimatorController(assetsDir, "animation/humanoid.json");
//   if (!read.errors.empty()) logControllerErrors(log, read.errors);

#include "platform/animation/AnimatorController.h"
#include "platform/scene/SceneError.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Log;

struct ControllerRead {
    std::shared_ptr<const AnimatorController> controller; ///< none when there are errors
    std::vector<SceneError> errors;
};

/// `path` is relative to `assetsDir` and must stay inside it.
ControllerRead readAnimatorController(const std::filesystem::path& assetsDir, const std::string& path);
/// A controller from parsed JSON; `file` names it in messages.
ControllerRead parseAnimatorController(const nlohmann::json& document, const std::string& file);
/// Each as an error line "animation: FILE POINTER: REASON".
void logControllerErrors(Log& log, const std::vector<SceneError>& errors);

} // namespace qf
