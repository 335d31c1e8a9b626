/*
 * Registers the economy's component types, each under a name equal to its class name.
 */
#include "economy/EconomyComponents.h"

#include "economy/AddsManager.h"
#include "economy/AdsManager.h"
#include "economy/ChestByTime.h"
#include "economy/FreeCash.h"
#include "economy/GunInHand.h"
#include "economy/ShopScreen.h"
#include "economy/WeaponSelection.h"
#include "economy/WeaponStatus.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

// AdsManager and AddsManager are two separate types, one letter apart. A new component needs its
// include above and its own line here.
void registerEconomyComponents(TypeRegistry& types) {
    types.add<AdsManager>("AdsManager");
    types.add<AddsManager>("AddsManager");
    types.add<FreeCash>("FreeCash");
    types.add<WeaponSelection>("WeaponSelection");
    types.add<WeaponStatus>("WeaponStatus");
    types.add<GunInHand>("GunInHand");
    types.add<ShopScreen>("ShopScreen");
    types.add<ChestByTime>("ChestByTime");
}

} // namespace qf
