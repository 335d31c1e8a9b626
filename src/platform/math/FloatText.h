#pragma once
// The one way numbers become text in log lines, counters and labels. floatText uses the general
// format with at most 7 significant digits, so a float's rounding noise never shows: 0.9 gives
// "0.9", 45.670002 gives "45.67", 100 gives "100", 0.1f gives "0.1". Values of 1e7 and above, or
// below 1e-4, use exponent form ("1e+07", "1.5e-05"). -0 gives "0"; NaN gives "NaN" and the
// infinities "Infinity" and "-Infinity". The output never depends on the locale.

#include <string>

namespace qf {

std::string floatText(double v);
std::string intText(long long v);

} // namespace qf
