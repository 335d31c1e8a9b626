/*
 * Cuts the unit square down to its filled part and returns it as loose triangles. Strips are one
 * rectangle; a radial slice is a fan around the centre, split at the square's corners so that its
 * outer edges are straight.
 */
#include "platform/render/UiFill.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// An empty strip adds nothing. The two triangles wind anticlockwise.
void addRect(std::vector<glm::vec2>& out, glm::vec2 min, glm::vec2 max) {
    if (max.x <= min.x || max.y <= min.y) return;
    for (glm::vec2 corner : {min, glm::vec2(max.x, min.y), max, min, max, glm::vec2(min.x, max.y)})
        out.push_back(corner);
}

// Where a ray from the centre at `angle` (radians, anticlockwise from +x) leaves the square.
glm::vec2 edgePoint(float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // The larger component meets its side first: at 45 degrees it is 0.707, reach is 0.707 and the
    // point is the corner (1, 1). That is its smallest value, so the divisor never comes near
    // zero.
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

float startAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return glm::half_pi<float>();
    case FillOrigin::Left:
        return glm::pi<float>();
    case FillOrigin::Bottom:
        break;
    }
    return -glm::half_pi<float>();
}

void addRadial(std::vector<glm::vec2>& out, FillOrigin origin, float amount, bool clockwise) {
    const float quarter = glm::half_pi<float>() * 0.5f; // the corners sit at odd multiples of this
    const float sweep = glm::two_pi<float>() * amount;
    const float sign = clockwise ? -1.0f : 1.0f;
    const float start = startAngle(origin);
    std::vector<float> angles{start};
    // The corners the sweep passes, so the slice follows the square's edge.
    for (int k = 1; k <= 8; k += 2) {
        for (int turn = -2; turn <= 2; ++turn) {
            float corner = quarter * static_cast<float>(k) + glm::two_pi<float>() * static_cast<float>(turn);
            float along = (corner - start) * sign;
            // The whole turns added to a corner bring it into range whichever way the sweep runs.
            // Both ends are left out, being added on their own.
            if (along > 0.0f && along < sweep) angles.push_back(corner);
        }
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * sign < (b - start) * sign; });
    angles.push_back(start + sign * sweep);
    const glm::vec2 centre{0.5f};
    // From Top, clockwise, at 0.25 the angles are 90, 45 and 0 degrees, giving two triangles: one
    // to (0.5, 1) and (1, 1), one to (1, 1) and (1, 0.5). They wind the way the sweep runs.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        for (glm::vec2 corner : {centre, edgePoint(angles[i]), edgePoint(angles[i + 1])})
            out.push_back(corner);
}

} // namespace

std::vector<glm::vec2> fillTriangles(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> out;
    // Horizontal fills also take Top as the far side, and vertical ones Right.
    bool fromFar = origin == FillOrigin::Right || origin == FillOrigin::Top;
    switch (method) {
    case FillMethod::None:
        addRect(out, {0, 0}, {1, 1});
        break;
    case FillMethod::Horizontal:
        addRect(out, {fromFar ? 1.0f - amount : 0.0f, 0.0f}, {fromFar ? 1.0f : amount, 1.0f});
        break;
    case FillMethod::Vertical:
        addRect(out, {0.0f, fromFar ? 1.0f - amount : 0.0f}, {1.0f, fromFar ? 1.0f : amount});
        break;
    case FillMethod::Radial360:
        if (amount > 0.0f) addRadial(out, origin, amount, clockwise);
        break;
    }
    return out;
}

} // namespace qf
