/*
 * Carries out HUD commands by finding the matching on-screen button and queueing pointer events at
 * its centre. target() finds tap buttons by the handler they are bound to, while the throw uses
 * the HUD controller's drop button. A tap queues press and release together; a throw splits them
 * between beginThrow() and endThrow(), with throwAt_ marking the press still open.
 */
#include "app/frontend/HudActions.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "tasks/UIController.h"

#include <string_view>

namespace qf {

namespace {

// Pointer ids of their own, apart from the mouse (0) and fingers (1 and up), so that a key held
// while the mouse presses something else does not end that press.
constexpr int tapPointer = -2;
// Differs from the tap pointer, so a tap during a held throw does not release it.
constexpr int throwPointer = -3;

// The handlers the HUD's buttons are bound to in the level (the design's names).
constexpr const char* pickupHandler = "btnPickupItem";
constexpr const char* shuffleHandler = "NextItem";
constexpr const char* pauseHandler = "OnCLickPause";
constexpr const char* resumeHandler = "OnCLickUnPause";
constexpr const char* showTasksHandler = "OnClickShowTaskPanel";
constexpr const char* hideTasksHandler = "OnClickHideTaskPanel";

bool bindsTo(const UiButton& button, std::string_view handler) {
    for (const auto& binding : button.onClick)
        if (binding.handler == handler) return true;
    return false;
}

std::optional<glm::vec2> centreOf(const SceneObject* object) {
    const auto* rect = object ? object->component<UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->worldRect().center();
}

} // namespace

Canvas* HudActions::canvas(Engine& engine) {
    for (Canvas* c : engine.findComponents<Canvas>())
        if (c->isLive()) return c;
    return nullptr;
}

SceneObject* HudActions::pressedAt(Engine& engine, glm::vec2 at) {
    SceneObject* hit = engine.service<EventSystem>().raycast(at);
    // Climbs from the hit object to the nearest button, stopping at a container. Without a button
    // the hit itself is returned, which is null when nothing was hit.
    for (SceneObject* o = hit; o && !o->isContainer(); o = o->parent())
        if (o->component<UiButton>()) return o;
    return hit;
}

void HudActions::queueTap(Engine& engine, int pointer, glm::vec2 at) {
    engine.service<EventSystem>().queuePointerDown(pointer, at);
    engine.service<EventSystem>().queuePointerUp(pointer, at);
}

SceneObject* HudActions::boundButton(const char* handler) {
    SceneObject* found = nullptr;
    // The last in scene order is drawn on top.
    for (UiButton* b : engine_.findComponents<UiButton>())
        if (b->isLive() && bindsTo(*b, handler)) found = &b->object();
    return found;
}

SceneObject* HudActions::target(Action action) {
    switch (action) {
    case Action::Pickup:
        return boundButton(pickupHandler);
    case Action::Shuffle:
        return boundButton(shuffleHandler);
    case Action::TaskList:
        // The close button is looked for first, so the same action opens and closes the list.
        if (SceneObject* close = boundButton(hideTasksHandler)) return close;
        return boundButton(showTasksHandler);
    case Action::Back:
        // The order matters: resuming wins over closing the task list, and pausing is left for
        // when neither button is live.
        if (SceneObject* resume = boundButton(resumeHandler)) return resume;
        if (SceneObject* close = boundButton(hideTasksHandler)) return close;
        return boundButton(pauseHandler);
    case Action::Pause:
        // Already paused (or behind any popup that offers resume): leave it so.
        if (boundButton(resumeHandler)) return nullptr;
        return boundButton(pauseHandler);
    }
    return nullptr;
}

bool HudActions::tap(Action action) {
    // A missing button or one without a rect gives no position, and nothing is queued.
    auto at = centreOf(target(action));
    if (!at) return false;
    queueTap(engine_, tapPointer, *at);
    return true;
}

bool HudActions::beginThrow() {
    // A repeated call during a held throw reports success without queueing a second press.
    if (throwAt_) return true;
    UIController* hud = UIController::instence.get().get();
    SceneObject* drop = hud ? hud->dropButtun.get() : nullptr;
    if (!drop || !drop->activeInHierarchy()) return false;
    throwAt_ = centreOf(drop);
    if (!throwAt_) return false;
    engine_.service<EventSystem>().queuePointerDown(throwPointer, *throwAt_);
    return true;
}

void HudActions::endThrow() {
    if (!throwAt_) return;
    // Releases at the stored position, so the press is ended even if the button has since moved or
    // been hidden.
    engine_.service<EventSystem>().queuePointerUp(throwPointer, *throwAt_);
    throwAt_.reset();
}

bool HudActions::menuUp() {
    if (engine_.clock().timeScale() <= 0.0) return true;
    Canvas* c = canvas(engine_);
    // Half the canvas size is its centre; without a live canvas, only stopped time counts as a
    // menu.
    return c && engine_.service<EventSystem>().raycast(c->size() * 0.5f) != nullptr;
}

} // namespace qf
