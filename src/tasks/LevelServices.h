#pragma once
// The calls the level makes into the app's services that are not part of the level itself: the
// analytics event log of the advertising manager and the rate-us check of the rate-us popup.
// Until those components exist in the game, there is none to call and nothing happens, exactly as
// when a level scene runs without them.

#include <string_view>

namespace qf {

/// Hands an analytics event name to the advertising manager, when one exists.
void logAnalyticsEvent(std::string_view eventName);
/// Runs the rate-us popup's check, when one exists.
void checkRateUs();

} // namespace qf
