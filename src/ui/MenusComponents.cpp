/*
 * Makes the menu components known to the type registry and adds the settings service to the
 * engine. The two functions are separate because they fill different holders.
 */
#include "ui/MenusComponents.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GenericPopup.h"
#include "ui/Loading.h"
#include "ui/MainMenuButton.h"
#include "ui/MainUIController.h"
#include "ui/PlayerSettingsService.h"
#include "ui/PrivacyPolicy.h"
#include "ui/RateUS_Popup.h"
#include "ui/ResetPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/_MoreGames.h"
#include "ui/facebook.h"
#include "ui/loadScene.h"
#include "ui/popupExit.h"

namespace qf {

// Each string is the name its class is registered under, so renaming one means changing whatever
// refers to the type by that name.
void registerMenusComponents(TypeRegistry& types) {
    types.add<Loading>("Loading");
    types.add<loadScene>("loadScene");
    types.add<GenericPopup>("GenericPopup");
    types.add<MainUIController>("MainUIController");
    types.add<MainMenuButton>("MainMenuButton");
    types.add<popupExit>("popupExit");
    types.add<ResetPopup>("ResetPopup");
    types.add<RateUS_Popup>("RateUS_Popup");
    types.add<_MoreGames>("_MoreGames");
    types.add<PrivacyPolicy>("PrivacyPolicy");
    types.add<facebook>("facebook");
    types.add<SettingsPopup>("SettingsPopup");
}

void addMenusServices(Engine& engine) {
    // The engine takes ownership of the service, which in turn is constructed with a reference to
    // that same engine.
    engine.addService(std::make_unique<PlayerSettingsService>(engine));
}

} // namespace qf
