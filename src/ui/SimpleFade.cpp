/*
 * Starts one fade on its object at each enable, from alphaSizeFrom whatever the opacity was
 * before.
 */
#include "ui/SimpleFade.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiRect.h"

namespace qf {

void SimpleFade::describe(TypeInfo<SimpleFade>& t) {
    t.field("Panel", &SimpleFade::Panel);
    t.field("alphaSizeFrom", &SimpleFade::alphaSizeFrom);
    t.field("alphaSizeTo", &SimpleFade::alphaSizeTo);
    t.field("time", &SimpleFade::time);
    t.field("easeType", &SimpleFade::easeType);
}

void SimpleFade::onEnable() {
    // Panel is looked up again at each showing, replacing any value set earlier; the fade itself
    // is given the object, not Panel.
    Panel = object().component<UiRect>();
    engine()
        .service<TweenSystem>()
        .alpha(object(), alphaSizeTo, time)
        .setFrom(alphaSizeFrom)
        .setEase(easeType)
        .setUnscaledTime();
}

} // namespace qf
