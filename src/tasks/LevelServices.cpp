#include "tasks/LevelServices.h"

namespace qf {

// Neither the advertising manager nor the rate-us popup is part of the game yet; their call
// sites stay in place so that they take effect as soon as those components do.
void logAnalyticsEvent(std::string_view) {}

void checkRateUs() {}

} // namespace qf
