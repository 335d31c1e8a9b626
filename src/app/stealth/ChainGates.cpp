#include "app/stealth/ChainGates.h"

#include "app/stealth/ObjectBounds.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/BreakableObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavigationSettings.h"
#include "tasks/Task.h"

#include <algorithm>

namespace qf {

namespace {

bool isAtOrBelow(const SceneObject& object, const SceneObject& top) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

bool hides(const Task& task, const SceneObject& object) {
    if (isAtOrBelow(object, task.object())) return true;
    return std::any_of(
        task.disableObjectsOnCompletion.begin(), task.disableObjectsOnCompletion.end(),
        [&](const Ref<SceneObject>& hidden) { return hidden && isAtOrBelow(object, *hidden); });
}

int firstTaskHiding(const std::vector<Task*>& tasks, const SceneObject& object) {
    int first = -1;
    for (const Task* task : tasks)
        if (task->taskNumber >= 0 && hides(*task, object) && (first < 0 || task->taskNumber < first))
            first = task->taskNumber;
    return first;
}

const SceneObject* glassPane(const SceneObject& object) {
    for (const BreakableObject* breakable : object.componentsInChildren<BreakableObject>(true))
        if (breakable->object().compareTag("Glass")) return &breakable->object();
    return nullptr;
}

// The gate's colliders grown as the mesh grows a door area (an agent's radius and a cell across),
// reaching down a step, so that the mesh edges on either side of it fall inside.
NavBounds barredBox(const SceneObject& object, const NavigationSettings& settings) {
    NavBounds box = colliderBounds(object, ColliderPick::Solid);
    if (box.empty()) return box;
    const float across = settings.agentRadius + settings.cellSize;
    box.min -= glm::vec3(across, settings.agentClimb + settings.cellHeight, across);
    box.max += glm::vec3(across, 0.0f, across);
    return box;
}

// An agent's own body is left out of the mesh so that it does not stand in its own way; it is
// no gate.
bool partOfAgent(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->component<NavAgent>()) return true;
    return false;
}

} // namespace

std::vector<ChainGate> chainGates(const SceneObject& root, const NavigationSettings& settings) {
    const std::vector<Task*> tasks = root.componentsInChildren<Task>(true);
    std::vector<ChainGate> gates;
    for (const NavArea* area : root.componentsInChildren<NavArea>(true)) {
        const SceneObject& object = area->object();
        ChainGate gate{&object, barredBox(object, settings), firstTaskHiding(tasks, object),
                       glassPane(object)};
        if (gate.box.empty() || (area->kind == NavAreaKind::LeftOut && partOfAgent(object))) continue;
        gates.push_back(gate);
    }
    return gates;
}

} // namespace qf
