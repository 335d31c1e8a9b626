#pragma once
// AnimationSystem: the engine's animation service. It advances every live Animator once a frame
// at the Animate stage (after routine steps, before onLateUpdate) by the scaled frame time, and
// keeps each controller file read once, so a crowd of figures shares one copy of it. A file that
// fails to read is reported once, with its file and JSON pointers.
//
//   engine.service<AnimationSystem>().controller("animation/humanoid.json");

#include "platform/animation/AnimatorControllerFile.h"
#include "platform/core/EngineService.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qf {

class Animator;
class Log;

class AnimationSystem : public EngineService {
public:
    AnimationSystem(std::filesystem::path assetsDir, Log& log);

    void onFrame(FrameStage stage, double dt) override;

    /// Animators join at creation and leave at destruction (Animator does both).
    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

    /// Runs every live Animator on by `dt` seconds.
    void advance(double dt);

    /// The controller at `path` below the assets folder, read on first use; none when it has
    /// problems (logged the first time).
    std::shared_ptr<const AnimatorController> controller(const std::string& path);
    /// The problems of the controller at `path` (none when it reads cleanly).
    const std::vector<SceneError>& problems(const std::string& path);

private:
    struct Entry {
        ControllerRead read;
        bool logged = false;
    };
    Entry& entry(const std::string& path);

    std::filesystem::path assetsDir_;
    Log& log_;
    std::vector<Animator*> animators_;
    std::unordered_map<std::string, Entry> controllers_;
};

} // namespace qf
