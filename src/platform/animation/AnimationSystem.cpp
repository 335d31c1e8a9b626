/*
 * Steps the registered animators at the Animate stage and caches controller files by path. The
 * controller and problems calls share one cache entry, so whichever comes first reads the file,
 * and a failed read is kept too. Only controller logs the errors.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

#include <algorithm>

namespace qf {

AnimationSystem::AnimationSystem(std::filesystem::path assetsDir, Log& log)
    : assetsDir_(std::move(assetsDir)), log_(log) {}

void AnimationSystem::onFrame(FrameStage stage, double dt) {
    if (stage == FrameStage::Animate) advance(dt);
}

void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

// Moves the last pointer into the gap, so the order changes. Must not run while advance loops over
// the list.
void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = animators_.back();
    animators_.pop_back();
}

void AnimationSystem::advance(double dt) {
    const auto step = static_cast<float>(dt);
    for (Animator* a : animators_)
        if (a->isLive()) a->advance(step);
}

// The map's references survive rehashing, so one returned here stays valid as more paths are
// added.
AnimationSystem::Entry& AnimationSystem::entry(const std::string& path) {
    auto it = controllers_.find(path);
    if (it == controllers_.end())
        it = controllers_.emplace(path, Entry{readAnimatorController(assetsDir_, path)}).first;
    return it->second;
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(const std::string& path) {
    Entry& e = entry(path);
    if (!e.logged) logControllerErrors(log_, e.read.errors);
    e.logged = true;
    return e.read.controller;
}

const std::vector<SceneError>& AnimationSystem::problems(const std::string& path) {
    return entry(path).read.errors;
}

} // namespace qf
