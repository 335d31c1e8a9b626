#include "app/autoplay/TaskStrategy.h"

#include "app/autoplay/FlatGeometry.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"

#include <glm/geometric.hpp>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr float paneReach = 0.9f; ///< a way passing this near a pane goes through it

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// The standing pane the way to `goal` passes through, if any.
const LevelThing* paneOnTheWay(const std::vector<LevelThing>& panes, const NavigationWorld& nav,
                               const glm::vec3& from, const glm::vec3& goal) {
    auto path = nav.findPath(from, goal);
    if (!path) return nullptr;
    path->push_back(goal);
    for (const LevelThing& pane : panes)
        for (std::size_t i = 1; i < path->size(); ++i)
            if (std::abs((*path)[i].y - pane.at.y) < 2.0f &&
                segmentDistance(groundOf(pane.at), groundOf((*path)[i - 1]), groundOf((*path)[i])) <
                    paneReach)
                return &pane;
    return nullptr;
}

} // namespace

Errand TaskStrategy::breakPane(const BotView& view, const LevelThing& pane) const {
    if (!view.handItem()) {
        auto item = view.carriedItem();
        if (!item) return {.kind = Errand::Kind::Wait, .what = "nothing to break the glass with"};
        return {.kind = Errand::Kind::PickUp, .goal = item->at, .within = 0.3f, .what = item->object->name};
    }
    // Before the pane on the player's side, facing it, the hand (left of the view) in line with it.
    glm::vec3 normal = pane.object->node().forward();
    normal.y = 0.0f;
    normal = glm::normalize(normal);
    if (glm::dot(view.feet() - pane.at, normal) < 0.0f) normal = -normal;
    const glm::vec3 facing = -normal;
    const glm::vec3 left{-facing.z, 0.0f, facing.x};
    // How far left of the view the hand holds it now, which stays so once facing the pane.
    const float yaw = glm::radians(view.yawDegrees());
    const glm::vec3 viewLeft{-std::cos(yaw), 0.0f, std::sin(yaw)};
    const float handAside = glm::dot(*view.handItem() - view.feet(), viewLeft);
    glm::vec3 stand = pane.at + normal * throwDistance - left * std::clamp(handAside, -0.5f, 0.5f);
    stand.y = view.feet().y;
    return {.kind = Errand::Kind::Throw,
            .goal = stand,
            .within = 0.15f,
            .face = pane.at,
            .what = "throw at " + pane.object->name};
}

Errand TaskStrategy::next(const BotView& view, const NavigationWorld& nav) const {
    bool pickup = false;
    auto task = view.taskThing(view.currentTask(), pickup);
    if (!task) return {.kind = Errand::Kind::Wait, .what = "no task in view"};
    const auto panes = view.standingPanes();
    if (const LevelThing* pane = paneOnTheWay(panes, nav, view.feet(), task->at))
        return breakPane(view, *pane);
    if (pickup)
        return {.kind = Errand::Kind::PickUp, .goal = task->at, .within = 0.3f, .what = task->object->name};
    return {.kind = Errand::Kind::Reach, .goal = task->at, .within = 0.1f, .what = task->object->name};
}

} // namespace qf
