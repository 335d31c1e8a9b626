/*
 * Starts an endless swing of its object about the Y axis at each enable, unaffected by the game's
 * time scale.
 */
#include "ui/SimpleRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/tween/TweenSystem.h"

namespace qf {

void SimpleRotate::describe(TypeInfo<SimpleRotate>& t) {
    t.field("Panel", &SimpleRotate::Panel);
    t.field("time", &SimpleRotate::time);
    t.field("easeType", &SimpleRotate::easeType);
}

void SimpleRotate::onEnable() {
    // Overwrites whatever Panel held; the swing is given the object directly.
    Panel = &object();
    engine()
        .service<TweenSystem>()
        .rotateAround(object(), {0.0f, 1.0f, 0.0f}, swingDegrees, time)
        .setEase(easeType)
        .setLoopPingPong()
        .setUnscaledTime();
}

} // namespace qf
