/*
 * Turns what BotView notices of the neighbour into decisions on when to be wary and where to go.
 * notice() stamps the times and place that allClear(), careful(), spotToHide() and placeToFlee()
 * later judge by, so it has to run with each fresh view before they are asked. Both searches
 * measure ways on the navigation mesh but his distance as a straight line on the ground.
 */
#include "app/autoplay/Evasion.h"

#include "app/autoplay/FlatGeometry.h"
#include "app/autoplay/RouteFollower.h"
#include "platform/navigation/NavigationWorld.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace qf {

namespace {

constexpr float farthestHide = 16.0f; ///< metres of way to a hiding spot worth running to
constexpr float fleeDistance = 10.0f;

} // namespace

namespace {

// The 2.5 m height limit keeps a neighbour heard on another storey from counting as near.
bool within(const BotView& view, float range) {
    return view.neighbour() && groundDistance(*view.neighbour(), view.feet()) < range &&
           std::abs(view.neighbour()->y - view.feet().y) < 2.5f;
}

} // namespace

void Evasion::notice(const BotView& view, double now) {
    if (view.alarmed() || within(view, threatRange)) lastAlarm_ = now;
    // The place below is kept when he goes unnoticed, so the searches still work from where he was
    // last.
    if (within(view, carefulRange)) lastClose_ = now;
    if (view.neighbour()) lastAt_ = view.neighbour();
}

bool Evasion::threatened(const BotView& view) const {
    return view.alarmed() || within(view, threatRange);
}

glm::vec3 Evasion::standingPoint(const HidingSpot& spot) {
    return {spot.centre.x, spot.centre.y - spot.halfSize.y, spot.centre.z};
}

std::optional<HidingSpot> Evasion::spotToHide(const BotView& view, const NavigationWorld& nav) const {
    std::optional<HidingSpot> best;
    float bestLength = farthestHide;
    for (const HidingSpot& spot : view.hidingSpots()) {
        const glm::vec3 at = standingPoint(spot);
        auto length = RouteFollower::pathLength(nav, view.feet(), at);
        // bestLength starts at 16 m and shrinks with each spot taken. For a 10 m way, the next
        // test wants him at least 0.6 * 10 + 2 = 8 m from the spot.
        if (!length || *length > bestLength) continue;
        // He runs a little slower than the player sprints; the spot must not lie his way.
        if (lastAt_ && groundDistance(*lastAt_, at) < 0.6f * *length + 2.0f) continue;
        best = spot;
        bestLength = *length;
    }
    return best;
}

std::optional<glm::vec3> Evasion::placeToFlee(const BotView& view, const NavigationWorld& nav) const {
    if (!lastAt_) return std::nullopt;
    std::optional<glm::vec3> best;
    // Starting from the present distance means a point no farther from him than here is refused,
    // and none may be left.
    float bestDistance = groundDistance(*lastAt_, view.feet());
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * static_cast<float>(i));
        // Twelve directions 30° apart, angle 0 being +z as in BotView's yaw.
        const glm::vec3 wish = view.feet() + fleeDistance * glm::vec3(std::sin(a), 0.0f, std::cos(a));
        auto point = nav.mesh().nearestPoint(wish, 3.0f);
        if (!point || !nav.findPath(view.feet(), *point)) continue;
        const float away = groundDistance(*lastAt_, *point);
        if (away > bestDistance) {
            best = point;
            bestDistance = away;
        }
    }
    return best;
}

} // namespace qf
