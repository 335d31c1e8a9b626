/*
 * Opens the more-games page on yes and then hides the prompt, or just hides it on no.
 */
#include "ui/_MoreGames.h"

#include "economy/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "ui/PageLinks.h"

namespace qf {

void _MoreGames::describe(TypeInfo<_MoreGames>& t) {
    t.handler("btnYes", &_MoreGames::btnYes);
    t.handler("btnNo", &_MoreGames::btnNo);
}

void _MoreGames::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    openPage(engine(), ads->moreGamesLink);
    // The prompt closes even when the link is empty and openPage has only logged it.
    object().setActive(false);
}

void _MoreGames::btnNo() {
    object().setActive(false);
}

} // namespace qf
