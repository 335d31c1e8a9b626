/*
 * Sets the screen timeout and survival across scene loads once, at creation, while Instance()
 * searches the engine only when the cached reference is empty or its component is gone.
 */
#include "economy/AddsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"

namespace qf {

AddsManager* AddsManager::Instance() {
    Ref<AddsManager>& known = cached.get();
    if (AddsManager* m = known.get()) return m;
    AddsManager* found = Engine::current().findComponent<AddsManager>();
    known = Ref<AddsManager>(found);
    return found;
}

void AddsManager::describe(TypeInfo<AddsManager>&) {}

void AddsManager::onCreate() {
    engine().app().setScreenSleepTimeout(-1);
    engine().keepAcrossLoads(object());
}

} // namespace qf
