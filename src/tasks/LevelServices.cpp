#include "tasks/LevelServices.h"

#include "economy/AdsManager.h"
#include "ui/RateUS_Popup.h"

#include <string>

namespace qf {

// A level scene run on its own (`play --scene Gameplay`, the level's scenarios) has neither: then
// nothing happens.
void logAnalyticsEvent(std::string_view eventName) {
    if (AdsManager* ads = AdsManager::Instance()) ads->LogEvent(std::string(eventName));
}

void checkRateUs() {
    if (RateUS_Popup* rate = RateUS_Popup::instance.get().get()) rate->CheckRateUS();
}

} // namespace qf
