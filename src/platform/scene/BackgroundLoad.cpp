/*
 * Steps a shared request from start to done, or marks it failed, while the built scene waits;
 * holders of the request see each change.
 */
#include "platform/scene/BackgroundLoad.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace qf {

BackgroundLoad::BackgroundLoad(SceneSource source, BuiltScene scene)
    : request_(std::make_shared<SceneLoadRequest>()), source_(std::move(source)), scene_(std::move(scene)) {
    // Read from the member, as the parameter has been moved from.
    request_->sceneName = source_.name;
}

std::shared_ptr<SceneLoadRequest> BackgroundLoad::failedRequest(std::string sceneName) {
    auto request = std::make_shared<SceneLoadRequest>();
    request->sceneName = std::move(sceneName);
    request->done = true;
    request->failed = true;
    return request;
}

void BackgroundLoad::advance(float step) {
    if (request_->done) return;
    // A step of 1 gives 0.5 in the first frame and 1 in the second.
    float limit = frames_++ == 0 ? firstFrameLimit : 1.0f;
    float progress = std::min(request_->progress + step, limit);
    // Float steps such as 0.1 sum to a hair below 1; that is the end, not one more frame.
    if (progress >= 1.0f - 1e-5f) progress = 1.0f;
    request_->progress = progress;
    request_->done = progress >= 1.0f;
}

// readyToInstall is false from here on, even if progress had reached 1.
void BackgroundLoad::abandon() {
    request_->done = true;
    request_->failed = true;
}

} // namespace qf
