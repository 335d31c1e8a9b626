#pragma once
// The handle of a background scene load (SceneManager::loadAsync), read by loading screens.

#include <string>

namespace qf {

struct SceneLoadRequest {
    std::string sceneName;
    float progress = 0.0f; ///< 0 to 1, rising once per frame
    /// The load has finished: set for one frame before the switch (the old scene still runs), or at
    /// once with `failed` when the scene could not be built (the old scene stays).
    bool done = false;
    bool failed = false;
};

} // namespace qf
