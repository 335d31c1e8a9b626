#include "app/stealth/ChainWalk.h"

#include "app/stealth/ChainGates.h"
#include "app/stealth/LevelMesh.h"
#include "app/stealth/ObjectBounds.h"
#include "app/stealth/StealthFinding.h"
#include "npc/AI.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/navigation/NavReach.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/Rigidbody.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"

#include <algorithm>
#include <string>

namespace qf {

namespace {

// How far across from a waypoint or a bare object the player still counts as there: the navigation
// agent's own reach for a destination.
constexpr float pointReach = 1.0f;
// How far from the mesh a start point may stand: where a placed agent still finds it.
constexpr float startReach = 2.0f;

// A place the player must get to: the middle of the object's colliders, reached once his body
// (an agent's radius) overlaps them; a bare object's own position.
struct Target {
    const SceneObject* object = nullptr;
    glm::vec3 at{0.0f};
    float reach = pointReach;
};

Target targetOf(const SceneObject& object, const NavigationSettings& settings) {
    const NavBounds box = colliderBounds(object, ColliderPick::All);
    if (box.empty()) return {&object, object.node().position(), pointReach};
    const glm::vec3 half = (box.max - box.min) * 0.5f;
    return {&object, box.min + half, std::max(half.x, half.z) + settings.agentRadius};
}

// What one start point's walk found, worded without the start point, so that the walks from
// several start points that find the same thing make one finding.
struct Miss {
    std::string rule;
    const SceneObject* object = nullptr;
    std::string what;
    bool operator==(const Miss&) const = default;
};

std::string doneText(int next) {
    if (next == 0) return "no task done";
    if (next == 1) return "task 0 done";
    return "tasks 0 to " + std::to_string(next - 1) + " done";
}

class Walk {
public:
    Walk(const SceneObject& root, const LevelMesh& level, const NavigationSettings& settings)
        : mesh_(level.mesh), settings_(settings), gates_(chainGates(root, settings)),
          open_(gates_.size(), false) {
        for (const Task* task : root.componentsInChildren<Task>(true)) {
            if (task->picupItem && task->showItemOnPlayerHand && task->object().component<Rigidbody>())
                throwables_.push_back(targetOf(task->object(), settings));
        }
    }

    /// What the walk from `start` finds. It stops at the first task it cannot reach: the rest of
    /// the chain lies beyond it.
    std::vector<Miss> from(const Node& start, const TaskManager& manager, const SceneObject& root) {
        std::vector<Miss> misses;
        std::fill(open_.begin(), open_.end(), false);
        start_ = &start;
        const std::vector<Task*> tasks = root.componentsInChildren<Task>(true);
        const int count = static_cast<int>(manager.taskInfo.size());
        for (int next = 0; next < count; ++next) {
            for (const Task* task : tasks) {
                if (task->taskNumber != next) continue;
                if (!reachTask(targetOf(task->object(), settings_), next, misses)) return misses;
            }
            for (std::size_t g = 0; g < gates_.size(); ++g)
                if (gates_[g].openedByTask == next) open_[g] = true;
        }
        const NavReach done = flood();
        for (const Target& item : throwables_)
            if (!done.reaches(item.at, item.reach)) misses.push_back(outOfReach(item, "the carried item"));
        for (const AI* ai : root.componentsInChildren<AI>(true)) {
            const WaypointGroup* group = ai->waypointGroup.get();
            if (!group) continue;
            for (const Ref<Node>& waypoint : group->waypoints) {
                if (!waypoint) continue;
                const Target point{&waypoint->object(), waypoint->position(), pointReach};
                if (!done.reaches(point.at, point.reach)) misses.push_back(outOfReach(point, "the waypoint"));
            }
        }
        return misses;
    }

private:
    // The mesh the player reaches now, with every pane he can break broken.
    NavReach flood() {
        for (;;) {
            std::vector<NavBounds> barred;
            for (std::size_t g = 0; g < gates_.size(); ++g)
                if (!open_[g]) barred.push_back(gates_[g].box);
            const glm::vec3 start = start_->position();
            NavReach reach(mesh_, std::span(&start, 1), barred);
            if (!breakPanes(reach)) return reach;
        }
    }

    bool throwableIn(const NavReach& reach) const {
        return std::any_of(throwables_.begin(), throwables_.end(),
                           [&](const Target& item) { return reach.reaches(item.at, item.reach); });
    }

    bool paneIn(const NavReach& reach, const ChainGate& gate) const {
        const Target pane = targetOf(*gate.pane, settings_);
        return reach.reaches(pane.at, pane.reach + settings_.agentRadius + settings_.cellSize);
    }

    bool breakPanes(const NavReach& reach) {
        if (!throwableIn(reach)) return false;
        bool broke = false;
        for (std::size_t g = 0; g < gates_.size(); ++g) {
            if (open_[g] || !gates_[g].pane || !paneIn(reach, gates_[g])) continue;
            open_[g] = true;
            broke = true;
        }
        return broke;
    }

    // False when the task's object is beyond reach, even with a pane broken that had nothing
    // thrown at it.
    bool reachTask(const Target& target, int next, std::vector<Miss>& misses) {
        NavReach reach = flood();
        if (reach.reaches(target.at, target.reach)) return true;
        // A pane he stands before but has nothing to throw at: name it, then walk on as if broken,
        // so that one missing item is one finding.
        for (std::size_t g = 0; g < gates_.size(); ++g) {
            if (open_[g] || !gates_[g].pane || !paneIn(reach, gates_[g])) continue;
            open_[g] = true;
            if (!flood().reaches(target.at, target.reach)) {
                open_[g] = false;
                continue;
            }
            misses.push_back(
                {"glass", gates_[g].pane,
                 "stands before task " + std::to_string(next) + " (" + quotedPath(*target.object) +
                     ") but no throwable item (a carried task object with a Rigidbody) is within "
                     "reach before it with " +
                     doneText(next)});
            return true;
        }
        misses.push_back(outOfReach(target, "task " + std::to_string(next) + "'s object", doneText(next)));
        return false;
    }

    Miss outOfReach(const Target& target, const std::string& what,
                    const std::string& done = "the whole chain done") const {
        std::string shut;
        for (std::size_t g = 0; g < gates_.size(); ++g)
            if (!open_[g]) shut += (shut.empty() ? "" : ", ") + quotedPath(*gates_[g].object);
        return {"reach", target.object,
                "(" + what + ") is out of the player's reach on the navigation mesh with " + done +
                    (shut.empty() ? std::string() : " (still shut: " + shut + ")")};
    }

    const NavMesh& mesh_;
    const NavigationSettings& settings_;
    std::vector<ChainGate> gates_;
    std::vector<bool> open_;
    std::vector<Target> throwables_;
    const Node* start_ = nullptr;
};

} // namespace

void walkTaskChain(const SceneObject& root, const NavigationSettings& settings,
                   std::vector<SceneError>& errors) {
    const auto managers = root.componentsInChildren<TaskManager>(true);
    if (managers.empty()) return;
    const auto level = buildLevelMesh(root, settings);
    for (const TaskManager* manager : managers) {
        Walk walk(root, *level, settings);
        std::vector<std::pair<Miss, std::string>> found; ///< each miss with the start points that met it
        for (const Ref<Node>& start : manager->playerStartPosition) {
            if (!start) continue;
            if (!level->mesh.nearestPoint(start->position(), startReach)) {
                errors.push_back(
                    stealthFinding("reach", start->object(),
                                   "(a start point) stands off the navigation mesh: nothing walkable "
                                   "within 2 m"));
                continue;
            }
            for (Miss& miss : walk.from(*start, *manager, root)) {
                auto same =
                    std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == miss; });
                if (same == found.end()) same = found.insert(found.end(), {std::move(miss), std::string()});
                same->second += (same->second.empty() ? "" : ", ") + quotedPath(start->object());
            }
        }
        for (const auto& [miss, starts] : found)
            errors.push_back(
                stealthFinding(miss.rule, *miss.object, miss.what + ", from start point " + starts));
    }
}

} // namespace qf
