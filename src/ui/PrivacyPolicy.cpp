/*
 * Opens the privacy page on yes and then hides the prompt, or just hides it on no.
 */
#include "ui/PrivacyPolicy.h"

#include "economy/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "ui/PageLinks.h"

namespace qf {

void PrivacyPolicy::describe(TypeInfo<PrivacyPolicy>& t) {
    t.handler("btnYes", &PrivacyPolicy::btnYes);
    t.handler("btnNo", &PrivacyPolicy::btnNo);
}

void PrivacyPolicy::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    // The address comes from the manager, so without one the prompt stays open.
    if (!ads) return;
    openPage(engine(), ads->PrivacyPolicyLink);
    object().setActive(false);
}

void PrivacyPolicy::btnNo() {
    object().setActive(false);
}

} // namespace qf
