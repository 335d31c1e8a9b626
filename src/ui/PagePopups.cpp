/*
 * Answers the yes and no buttons of three prompts, through the handlers that describe() publishes
 * by name. The more-games and privacy prompts take their address from the advertising manager and
 * hide themselves once openPage has had it. The social prompt picks its address from the project
 * links instead and stays open after yes.
 */
#include "ui/PagePopups.h"

#include "economy/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "ui/PageLinks.h"

namespace qf {

void _MoreGames::describe(TypeInfo<_MoreGames>& t) {
    t.handler("btnYes", &_MoreGames::btnYes);
    t.handler("btnNo", &_MoreGames::btnNo);
}

void _MoreGames::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    // The address lives in the manager, so without one the prompt stays up and no is the way to
    // close it.
    if (!ads) return;
    openPage(engine(), ads->moreGamesLink);
    object().setActive(false);
}

void _MoreGames::btnNo() {
    object().setActive(false);
}

void PrivacyPolicy::describe(TypeInfo<PrivacyPolicy>& t) {
    t.handler("btnYes", &PrivacyPolicy::btnYes);
    t.handler("btnNo", &PrivacyPolicy::btnNo);
}

void PrivacyPolicy::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    openPage(engine(), ads->PrivacyPolicyLink);
    object().setActive(false);
}

void PrivacyPolicy::btnNo() {
    object().setActive(false);
}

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
    // The manager only gates the click here; nothing is read from it.
    if (!AdsManager::Instance()) return;
    const bool app = checkPackageAppIsPresent(socialAppPackage);
    openPage(engine(), engine().app().link(app ? "socialApp" : "social"));
}

bool facebook::checkPackageAppIsPresent(const std::string& package) {
    return engine().app().isPackageInstalled(package);
}

} // namespace qf
