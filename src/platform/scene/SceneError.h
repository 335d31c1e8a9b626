#pragma once
// SceneError: one problem found in a scene file or in assets/project.json: which file, where in it
// (a JSON pointer such as "/objects/3/components/1/fields/taskNumbr", empty for the whole file) and
// why. Loaders return them as values and log each one as "scene: FILE POINTER: REASON".

#include <string>
#include <vector>

namespace qf {

class Log;

struct SceneError {
    std::string file;
    std::string pointer;
    std::string reason;
    std::string text() const; ///< "FILE POINTER: REASON" ("FILE: REASON" without a pointer)
};

/// Writes each error as an error line starting "scene: ".
void logSceneErrors(Log& log, const std::vector<SceneError>& errors);

/// `key` escaped as one JSON pointer step ("~" as "~0", "/" as "~1"), with its leading "/".
std::string pointerStep(const std::string& key);
std::string pointerStep(std::size_t index);

} // namespace qf
