/*
 * Checks a scene for two setup mistakes: a task manager without a usable start point, and a task
 * list row that lacks parts the HUD writes to. Each rule searches the tree below the given root
 * for its component and appends an error with a pointer into the scene file. The scene itself is
 * only read. The rules take effect through registerTasksSceneRules, which hands them to the scene
 * manager.
 */
#include "tasks/TaskSceneRules.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneFilePointer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tasks/TaskManager.h"
#include "tasks/UIController.h"

#include <algorithm>

namespace qf {

namespace {

void checkStartPoints(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const TaskManager* manager : root.componentsInChildren<TaskManager>(true)) {
        const auto& points = manager->playerStartPosition;
        // One set reference is enough. A list holding nothing but unset entries fails just like an
        // empty list.
        bool any = std::any_of(points.begin(), points.end(), [](const Ref<Node>& p) { return bool(p); });
        if (!any) {
            errors.push_back({"", sceneFilePointer(*manager, "playerStartPosition"),
                              "the level has no start points: TaskManager on \"" + manager->object().path() +
                                  "\" needs at least one in playerStartPosition"});
        }
    }
}

/// What a task list row lacks of the layout the HUD fills in, or empty when it has it all.
std::string missingRowParts(const SceneObject& row) {
    std::vector<std::string> missing;
    // The typeTag argument only carries the type to look for; it is a null pointer and is never
    // dereferenced.
    auto childHas = [&](std::size_t index, auto* typeTag, const char* what) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        if (index >= row.children().size() || !row.children()[index]->component<T>()) {
            missing.push_back("child " + std::to_string(index) + " with a " + what);
        }
    };
    if (!row.component<UiImage>()) missing.push_back("a UiImage on the row itself");
    // These indexes mirror the ones UIController::InitilizeTaskPopup fills in, so the two must
    // change together.
    childHas(1, static_cast<UiText*>(nullptr), "UiText (the task's description)");
    childHas(2, static_cast<UiText*>(nullptr), "UiText (the task's number)");
    childHas(4, static_cast<UiImage*>(nullptr), "UiImage (the status mark)");
    std::string text;
    // Joins the parts with commas: a row with its own image and text on child 1 but no further
    // children yields "child 2 with a ..., child 4 with a ...".
    for (const auto& m : missing) text += (text.empty() ? "" : ", ") + m;
    return text;
}

void checkRowTemplate(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const UIController* hud : root.componentsInChildren<UIController>(true)) {
        const SceneObject* row = hud->taskPrefab.get();
        if (!row) {
            errors.push_back(
                {"", sceneFilePointer(*hud, "taskPrefab"),
                 "UIController on \"" + hud->object().path() + "\" has no taskPrefab row template"});
            continue;
        }
        std::string missing = missingRowParts(*row);
        if (!missing.empty()) {
            errors.push_back({"", sceneFilePointer(*row),
                              "task list row template \"" + row->name + "\" lacks " + missing});
        }
    }
}

} // namespace

void registerTasksSceneRules(SceneManager& scenes) {
    scenes.addSceneRule(checkStartPoints);
    scenes.addSceneRule(checkRowTemplate);
}

} // namespace qf
