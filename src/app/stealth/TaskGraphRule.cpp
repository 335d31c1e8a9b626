/*
 * Checks the Task objects below the root against the taskInfo of each TaskManager found there.
 * checkManager() first reports numbers out of range and keeps the valid dependencies as edges,
 * then reports tasks without an object, and last runs CycleSearch over the edges. The range tests
 * must come before the search, which uses edge targets as indices without checking them.
 */
#include "app/stealth/TaskGraphRule.h"

#include "app/stealth/StealthFinding.h"
#include "platform/core/SceneObject.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"

#include <algorithm>
#include <string>

namespace qf {

namespace {

constexpr const char* graphRule = "task-graph";

struct Edge {
    int to = 0;
    const Task* by = nullptr; ///< the task object that names the dependency
};

// The first cycle through the dependency edges, as the tasks along it with the object that closes
// it; empty when there is none. Depth first, colouring tasks open (on the path) and done.
struct CycleSearch {
    // Held by reference, so the edge lists must outlive the search.
    const std::vector<std::vector<Edge>>& edges;
    std::vector<int> state; ///< 0 not seen, 1 on the path, 2 finished
    std::vector<int> path;
    const Task* closedBy = nullptr;

    // Expects a task in state 0. On true, path and closedBy describe the cycle and nothing has
    // been unwound, so the same search must not be continued.
    bool from(int task) {
        state[task] = 1;
        path.push_back(task);
        for (const Edge& e : edges[task]) {
            if (state[e.to] == 1) {
                // The path may lead into the cycle from outside, so what comes before e.to is
                // dropped and e.to is repeated at the end. Path 0, 2, 4 with an edge from 4 to 2
                // becomes 2, 4, 2; a task 3 that depends on itself gives 3, 3.
                path.erase(path.begin(), std::find(path.begin(), path.end(), e.to));
                path.push_back(e.to);
                closedBy = e.by;
                return true;
            }
            if (state[e.to] == 0 && from(e.to)) return true;
        }
        path.pop_back();
        // No cycle can be reached from a finished task, so later searches pass it by.
        state[task] = 2;
        return false;
    }
};

std::string cycleText(const std::vector<int>& path) {
    std::string text;
    for (int task : path) text += (text.empty() ? "task " : " -> task ") + std::to_string(task);
    return text;
}

void checkManager(const SceneObject& root, const TaskManager& manager, std::vector<SceneError>& errors) {
    const int count = static_cast<int>(manager.taskInfo.size());
    const std::string range = "the " + std::to_string(count) + " tasks of " + quotedPath(manager.object()) +
                              " (0 to " + std::to_string(count - 1) + ")";
    std::vector<std::vector<Edge>> edges(count);
    std::vector<bool> hasObject(count, false);
    for (const Task* task : root.componentsInChildren<Task>(true)) {
        const int number = task->taskNumber;
        if (number >= 0 && number < count) hasObject[number] = true;
        // An object whose number is out of range is reported once, and its dependencies are not
        // looked at.
        if (number < -1 || number >= count) {
            errors.push_back(stealthFinding(graphRule, *task,
                                            "has taskNumber " + std::to_string(number) + ", outside " +
                                                range + " and not -1"));
            continue;
        }
        for (int dependency : task->dependsOnTask) {
            if (dependency < 0 || dependency >= count) {
                errors.push_back(stealthFinding(graphRule, *task,
                                                "depends on task " + std::to_string(dependency) +
                                                    ", outside " + range + ": it could never be done"));
            } else if (number >= 0) {
                // An object with -1 has its dependencies range-checked but adds no edge. Objects
                // that share a number add their edges to the same task.
                edges[number].push_back({dependency, task});
            }
        }
    }
    for (int task = 0; task < count; ++task) {
        if (hasObject[task]) continue;
        errors.push_back(stealthFinding(graphRule, manager,
                                        "has no task object for task " + std::to_string(task) +
                                            ": nothing completes it, so the chain stops there"));
    }
    CycleSearch search{edges, std::vector<int>(count, 0), {}, nullptr};
    for (int task = 0; task < count; ++task) {
        // Starting at each task not yet seen also finds cycles that task 0 does not lead to.
        if (search.state[task] != 0 || !search.from(task)) continue;
        errors.push_back(stealthFinding(graphRule, *search.closedBy,
                                        "closes a dependency cycle, " + cycleText(search.path) +
                                            ": none of these tasks can ever be done"));
        return; // one cycle is enough to name; mending it shows the next
    }
}

} // namespace

void checkTaskGraph(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const TaskManager* manager : root.componentsInChildren<TaskManager>(true))
        checkManager(root, *manager, errors);
}

} // namespace qf
