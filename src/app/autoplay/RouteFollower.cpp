/*
 * Steers towards a goal along a path from the navigation mesh. setGoal() marks the plan as stale
 * by setting plannedAt_ negative, and the next steer() plans, skips corners already reached and
 * gives the heading. watchForStuck() compares the feet with the last place of progress and can
 * override the stick for 0.6 s. The caller must pass one steadily rising clock as `now`, since the
 * timers are all compared with it.
 */
#include "app/autoplay/RouteFollower.h"

#include "app/autoplay/FlatGeometry.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr double replanSeconds = 1.0;
constexpr double stuckSeconds = 1.5;
constexpr float stuckMetres = 0.3f;
constexpr float cornerReach = 0.35f;

} // namespace

void RouteFollower::setGoal(const glm::vec3& goal, float within) {
    // A goal that moved less than 5 cm keeps the stored one, so small shifts are measured from the
    // first place and cannot creep on unseen.
    if (goal_ && groundDistance(*goal_, goal) < 0.05f && std::abs(goal_->y - goal.y) < 0.5f) {
        within_ = within;
        return;
    }
    goal_ = goal;
    within_ = within;
    plannedAt_ = -1.0;
}

std::optional<float> RouteFollower::pathLength(const NavigationWorld& nav, const glm::vec3& from,
                                               const glm::vec3& to) {
    auto path = nav.findPath(from, to);
    if (!path || path->empty()) return std::nullopt;
    float length = 0.0f;
    for (std::size_t i = 1; i < path->size(); ++i) length += glm::distance((*path)[i - 1], (*path)[i]);
    // Adds the gap between the path's end and the target: 10 m of way ending 0.5 m short counts as
    // 10.5 m.
    return length + groundDistance(path->back(), to);
}

void RouteFollower::plan(const NavigationWorld& nav, const glm::vec3& feet, double now) {
    plannedAt_ = now;
    corners_.clear();
    next_ = 0;
    if (auto path = nav.findPath(feet, *goal_)) corners_ = std::move(*path);
    // The path ends on the mesh nearest the goal; a marker on a counter stands off it.
    corners_.push_back(*goal_);
    // Corner 0 is where the path starts, so walking begins at 1. With no path the goal is the sole
    // corner, and steer() clamps the index to 0 and heads straight for it.
    next_ = 1;
}

bool RouteFollower::watchForStuck(const glm::vec3& feet, double now, Random& random) {
    if (now < unstickUntil_) return true;
    if (groundDistance(feet, progressAt_) > stuckMetres) {
        progressAt_ = feet;
        progressTime_ = now;
        return false;
    }
    if (now - progressTime_ < stuckSeconds) return false;
    ++stuck_;
    unstickSide_ = random.value() < 0.5f ? -1.0f : 1.0f;
    unstickUntil_ = now + 0.6;
    // The clock restarts from the end of the sidestep, so another full 1.5 s without progress must
    // pass before the next one.
    progressTime_ = now + 0.6;
    plannedAt_ = -1.0;
    return true;
}

Steering RouteFollower::steer(const NavigationWorld& nav, const glm::vec3& feet, double now, Random& random) {
    Steering s;
    if (!goal_) {
        s.arrived = true;
        return s;
    }
    const float left = groundDistance(feet, *goal_);
    if (left <= within_ && std::abs(feet.y - goal_->y) < 1.5f) {
        s.arrived = true;
        s.toward = *goal_;
        // Standing at the goal is no lack of progress; without this the next goal could start with
        // a sidestep.
        progressTime_ = now;
        return s;
    }
    if (plannedAt_ < 0.0 || now - plannedAt_ >= replanSeconds) plan(nav, feet, now);
    while (next_ + 1 < corners_.size() && groundDistance(feet, corners_[next_]) < cornerReach) ++next_;
    s.toward = corners_.empty() ? *goal_ : corners_[std::min(next_, corners_.size() - 1)];
    // Slow down for the last metre, so a throwing spot is not overshot.
    s.push = std::clamp(left / 1.2f, 0.3f, 1.0f);
    if (watchForStuck(feet, now, random)) {
        // A negative push backs away from the obstacle while strafing to the side drawn at random.
        s.push = -0.6f;
        s.strafe = unstickSide_;
    }
    return s;
}

} // namespace qf
