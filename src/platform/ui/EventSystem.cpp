/*
 * Turns queued pointer events and direct scripted calls into press, release and click actions on
 * UI objects. Queued events wait until the Input stage, where a press is hit-tested and remembered
 * by pointer id, moves update its travel, and the release ends it and may click. Scripted calls
 * skip the queue and the hit test but share deliver() and clickButton() with the pointer path.
 * Hooks may change the scene at any step, so objects and components are held through Ref and
 * looked up again after hooks run.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/InputObserver.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiClickSound.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qf {

namespace {
// Needs a UiRect plus one live component that takes hits: an image marked as a raycast target, or
// any button.
bool isRaycastTarget(const SceneObject& object) {
    if (!object.component<UiRect>()) return false;
    for (const auto& c : object.components()) {
        if (!c->isLive()) continue;
        if (const auto* image = dynamic_cast<const UiImage*>(c.get()); image && image->raycastTarget)
            return true;
        if (dynamic_cast<const UiButton*>(c.get())) return true;
    }
    return false;
}

// Without a button on the way up the hit object itself is returned, which may be null.
SceneObject* buttonObjectFor(SceneObject* hit) {
    for (SceneObject* o = hit; o && !o->isContainer(); o = o->parent())
        if (o->component<UiButton>()) return o;
    return hit;
}

// Stands in for a real pointer by pressing at the centre of the object's rect, if it has one.
PointerEvent scriptedEvent(SceneObject& object) {
    PointerEvent event;
    if (const auto* rect = object.component<UiRect>()) event.position = rect->worldRect().center();
    event.pressPosition = event.position;
    event.pressed = &object;
    return event;
}
} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem::~EventSystem() = default;

bool EventSystem::click(SceneObject& object) {
    // The observer hears the request even if the click is then refused. Clicks that come from
    // pointerUp() call clickButton() directly, as their pointer events were already reported when
    // queued.
    if (observer_) observer_->objectActed(ObjectAct::Click, object);
    return clickButton(object);
}

bool EventSystem::clickButton(SceneObject& object) {
    UiButton* button = object.component<UiButton>();
    if (!button || !button->isClickable()) return false;
    // The sound is asked for before the handlers run, so it does not depend on what they do to the
    // button.
    UiClickSound::clickOf(*button);
    button->runClick();
    return true;
}

void EventSystem::press(SceneObject& object) {
    if (observer_) observer_->objectActed(ObjectAct::Press, object);
    deliver(object, scriptedEvent(object), Phase::Down);
}

void EventSystem::release(SceneObject& object) {
    if (observer_) observer_->objectActed(ObjectAct::Release, object);
    deliver(object, scriptedEvent(object), Phase::Up);
}

void EventSystem::deliver(SceneObject& object, const PointerEvent& event, Phase phase) {
    if (!object.activeInHierarchy()) return;
    // A hook may add or remove components: go by handles taken before the first call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    // Each handle is checked again just before its call, as an earlier hook may have removed or
    // disabled that component. Components added by a hook do not get this event.
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isLive()) continue;
        phase == Phase::Down ? c->onPointerDown(event) : c->onPointerUp(event);
    }
}

void EventSystem::queuePointerDown(int pointerId, glm::vec2 position) {
    if (observer_) observer_->pointerQueued(PointerPhase::Down, pointerId, position);
    queue_.push_back({Phase::Down, pointerId, position});
}

void EventSystem::queuePointerMove(int pointerId, glm::vec2 position) {
    if (observer_) observer_->pointerQueued(PointerPhase::Move, pointerId, position);
    queue_.push_back({Phase::Move, pointerId, position});
}

void EventSystem::queuePointerUp(int pointerId, glm::vec2 position) {
    if (observer_) observer_->pointerQueued(PointerPhase::Up, pointerId, position);
    queue_.push_back({Phase::Up, pointerId, position});
}

void EventSystem::onFrame(FrameStage stage, double /*dt*/) {
    if (stage == FrameStage::Input) dispatchQueued();
}

void EventSystem::dispatchQueued() {
    // Events queued by the handlers themselves wait for the next frame.
    std::vector<Queued> batch;
    // The swap leaves queue_ empty, so handlers can append to it without disturbing the loop over
    // batch.
    batch.swap(queue_);
    for (const Queued& q : batch) {
        switch (q.phase) {
        case Phase::Down:
            pointerDown(q);
            break;
        case Phase::Move:
            pointerMove(q);
            break;
        case Phase::Up:
            pointerUp(q);
            break;
        }
    }
}

// Each match replaces the one before, so the last in visiting order wins. Null when nothing is
// hit.
SceneObject* EventSystem::raycast(glm::vec2 position) {
    SceneObject* top = nullptr;
    engine_.forEachObject(
        [&](SceneObject& o) {
            if (!isRaycastTarget(o) || !CanvasGroup::allowsRaycasts(o)) return;
            if (o.component<UiRect>()->contains(position)) top = &o;
        },
        false);
    return top;
}

void EventSystem::pointerDown(const Queued& q) {
    // A second press with the same id starts afresh. The entry is kept even when nothing was hit,
    // so the later release still finds and removes it.
    PointerEvent& event = pointers_[q.pointerId];
    event = {};
    event.pointerId = q.pointerId;
    event.position = event.pressPosition = q.position;
    event.pressed = buttonObjectFor(raycast(q.position));
    if (SceneObject* pressed = event.pressed.get()) deliver(*pressed, event, Phase::Down);
}

void EventSystem::pointerMove(const Queued& q) {
    auto it = pointers_.find(q.pointerId);
    if (it == pointers_.end()) return; // hovering is not tracked
    PointerEvent& event = it->second;
    event.position = q.position;
    // Keeps the farthest distance, not the current one: a pointer that strays 15 pixels and comes
    // back is still dragging. With a threshold of 10, moving from (100, 100) to (106, 108) is
    // exactly 10 and still counts as a click.
    event.travel = std::max(event.travel, glm::distance(q.position, event.pressPosition));
    event.dragging = event.travel > static_cast<float>(dragThreshold);
}

void EventSystem::pointerUp(const Queued& q) {
    // The release position counts as a last move, so a jump straight to a far release is a drag.
    pointerMove(q);
    auto it = pointers_.find(q.pointerId);
    if (it == pointers_.end()) return;
    // Copied and erased before any hook runs, so the pointer already counts as up by then.
    const PointerEvent event = it->second;
    pointers_.erase(it);
    SceneObject* pressed = event.pressed.get();
    if (!pressed) return;
    // Tested before the release is delivered, since the hooks may move or hide what lies under the
    // pointer.
    bool overPressed = buttonObjectFor(raycast(q.position)) == pressed;
    deliver(*pressed, event, Phase::Up);
    // The release hooks may have torn the pressed object down.
    if (SceneObject* still = event.pressed.get(); still && overPressed && !event.dragging)
        clickButton(*still);
}

} // namespace qf
