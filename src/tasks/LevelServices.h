#pragma once
// The calls the level makes into the app's services that are not part of the level itself: the
// analytics event log of the advertising manager and the rate-us check of the rate-us popup.
// Both live for the run from the first scene and the main menu on; a level run on its own has
// neither, and then nothing happens.

#include <string_view>

namespace qf {

/// Hands an analytics event name to the advertising manager, when one exists.
void logAnalyticsEvent(std::string_view eventName);
/// Runs the rate-us popup's check, when one exists.
void checkRateUs();

} // namespace qf
