#pragma once
// RouteFollower: the way to a goal over the navigation mesh (the level's path query, as a player
// knows the house's layout), walked corner by corner. Each frame it says where to head and how
// hard to push the stick; it plans again every second (doors open, the player is pushed) and
// notices when the player stands stuck against something the mesh does not know (a fallen shelf),
// sidestepping for a moment before it tries again.

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace qf {

class NavigationWorld;
class Random;

struct Steering {
    glm::vec3 toward{0.0f}; ///< the point to face
    float push = 0.0f;      ///< forward stick, 0 .. 1
    float strafe = 0.0f;    ///< sideways stick while getting unstuck
    bool arrived = false;
};

class RouteFollower {
public:
    /// A new goal (the same one again keeps the plan); `within` is how near counts as there.
    void setGoal(const glm::vec3& goal, float within);
    void clear() { goal_.reset(); }
    bool hasGoal() const { return goal_.has_value(); }
    const std::optional<glm::vec3>& goal() const { return goal_; }

    Steering steer(const NavigationWorld& nav, const glm::vec3& feet, double now, Random& random);
    /// Length of the mesh's way between two points; none when there is no way.
    static std::optional<float> pathLength(const NavigationWorld& nav, const glm::vec3& from,
                                           const glm::vec3& to);
    int stuckCount() const { return stuck_; }

private:
    void plan(const NavigationWorld& nav, const glm::vec3& feet, double now);
    bool watchForStuck(const glm::vec3& feet, double now, Random& random);

    std::optional<glm::vec3> goal_;
    float within_ = 0.3f;
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    double plannedAt_ = -1.0;
    glm::vec3 progressAt_{0.0f};
    double progressTime_ = 0.0;
    double unstickUntil_ = -1.0;
    float unstickSide_ = 1.0f;
    int stuck_ = 0;
};

} // namespace qf
