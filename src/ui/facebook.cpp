/*
 * Sends yes to FacebookClick, which chooses between two project links by whether the social
 * network's app is installed; no hides the prompt.
 */
#include "ui/facebook.h"

#include "economy/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "ui/PageLinks.h"

namespace qf {

void facebook::describe(TypeInfo<facebook>& t) {
    t.handler("btnYes", &facebook::btnYes);
    t.handler("btnNo", &facebook::btnNo);
    t.handler("FacebookClick", &facebook::FacebookClick);
    t.handler("checkPackageAppIsPresent", &facebook::checkPackageAppIsPresent);
}

void facebook::btnYes() {
    FacebookClick();
}

void facebook::btnNo() {
    object().setActive(false);
}

void facebook::FacebookClick() {
    // Only the presence of a manager counts here, as the address comes from the project links.
    if (!AdsManager::Instance()) return;
    const bool app = checkPackageAppIsPresent(socialAppPackage);
    // A link that comes back empty opens nothing and is logged by openPage.
    openPage(engine(), engine().app().link(app ? "socialApp" : "social"));
}

bool facebook::checkPackageAppIsPresent(const std::string& package) {
    return engine().app().isPackageInstalled(package);
}

} // namespace qf
