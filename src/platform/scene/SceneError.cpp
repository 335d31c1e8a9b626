/*
 * Turns scene errors into log lines, and keys and indexes into JSON pointer steps.
 */
#include "platform/scene/SceneError.h"

#include "platform/services/Log.h"

namespace qf {

std::string SceneError::text() const {
    return pointer.empty() ? file + ": " + reason : file + " " + pointer + ": " + reason;
}

void logSceneErrors(Log& log, const std::vector<SceneError>& errors) {
    for (const auto& e : errors) log.error("scene: " + e.text());
}

std::string pointerStep(const std::string& key) {
    std::string out = "/";
    // Escaping one character at a time turns "a/b~c" into "/a~1b~0c"; replacing "/" first and "~"
    // second over the whole text would escape the new "~1" again.
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string pointerStep(std::size_t index) {
    return "/" + std::to_string(index);
}

} // namespace qf
