#include "economy/EconomyComponents.h"

#include "economy/AddsManager.h"
#include "economy/AdsManager.h"
#include "economy/FreeCash.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerEconomyComponents(TypeRegistry& types) {
    types.add<AdsManager>("AdsManager");
    types.add<AddsManager>("AddsManager");
    types.add<FreeCash>("FreeCash");
}

} // namespace qf
