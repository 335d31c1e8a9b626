/*
 * Slides its object when shown and puts it back when hidden. onCreate records the starting place
 * before any slide has moved it, onEnable starts the slide and keeps its id, and onDisable cancels
 * by that id and restores the place.
 */
#include "ui/SimpleMove.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiRect.h"

namespace qf {

void SimpleMove::describe(TypeInfo<SimpleMove>& t) {
    t.field("Panel", &SimpleMove::Panel);
    t.field("finalPosition", &SimpleMove::finalPosition);
    t.field("time", &SimpleMove::time);
    t.field("easeType", &SimpleMove::easeType);
    t.field("startPosition", &SimpleMove::startPosition);
}

void SimpleMove::onCreate() {
    Panel = object().component<UiRect>();
    // The z of 0 is only padding for a UI element; onDisable drops it again.
    if (UiRect* rect = Panel.get())
        startPosition = glm::vec3(rect->anchoredPosition, 0.0f);
    else
        startPosition = node().position();
}

void SimpleMove::onEnable() {
    // With `time` at 0.5 the slide begins after 0.5 seconds and ends at 1.
    slide_ = engine()
                 .service<TweenSystem>()
                 .move(object(), finalPosition, time)
                 .setDelay(time)
                 .setEase(easeType)
                 .setUnscaledTime()
                 .id();
}

void SimpleMove::onDisable() {
    // A slide left running would carry on while hidden and the next showing would not slide.
    if (auto* tweens = engine().findService<TweenSystem>()) tweens->cancel(slide_);
    // Follows the cancel, so the slide cannot move the object off its restored place.
    if (UiRect* rect = Panel.get())
        rect->anchoredPosition = glm::vec2(startPosition);
    else
        node().setPosition(startPosition);
}

} // namespace qf
