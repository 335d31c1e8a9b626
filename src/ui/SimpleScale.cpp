/*
 * Starts an endless scale pulse on its object at each enable.
 */
#include "ui/SimpleScale.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiRect.h"

namespace qf {

void SimpleScale::describe(TypeInfo<SimpleScale>& t) {
    t.field("Panel", &SimpleScale::Panel);
    t.field("finalSize", &SimpleScale::finalSize);
    t.field("time", &SimpleScale::time);
    t.field("easeType", &SimpleScale::easeType);
}

void SimpleScale::onEnable() {
    Panel = object().component<UiRect>();
    // The near end of the pulse is read at this moment: an object at scale 1 with finalSize 1.2
    // goes from 1 to 1.2 and back, each way taking `time` seconds.
    engine()
        .service<TweenSystem>()
        .scale(object(), finalSize, time)
        .setFrom(node().localScale())
        .setEase(easeType)
        .setLoopPingPong()
        .setUnscaledTime();
}

} // namespace qf
