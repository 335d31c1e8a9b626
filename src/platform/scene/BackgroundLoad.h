#pragma once
// BackgroundLoad: a scene built up front and held, not live, while its request's progress rises a
// step each frame. A load never finishes in its first frame, so a loading screen always sees
// progress before done; once progress reaches 1 the request shows done for that frame and the
// scene manager installs the scene at the frame's end.

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneLoadRequest.h"
#include "platform/scene/SceneSource.h"

#include <memory>

namespace qf {

class BackgroundLoad {
public:
    BackgroundLoad(SceneSource source, BuiltScene scene);

    /// A request that is already over: failed and done.
    static std::shared_ptr<SceneLoadRequest> failedRequest(std::string sceneName);

    std::shared_ptr<const SceneLoadRequest> request() const { return request_; }
    const SceneSource& source() const { return source_; }

    /// One frame's worth of progress.
    void advance(float step);
    bool readyToInstall() const { return request_->done && !request_->failed; }
    /// Gives the request up (another load took its place): failed and done.
    void abandon();
    BuiltScene takeScene() { return std::move(scene_); }

private:
    /// The most a first frame reaches, whatever the step.
    static constexpr float firstFrameLimit = 0.5f;

    std::shared_ptr<SceneLoadRequest> request_;
    SceneSource source_;
    BuiltScene scene_;
    int frames_ = 0;
};

} // namespace qf
