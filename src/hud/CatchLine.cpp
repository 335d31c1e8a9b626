/*
 * Builds the sentence from fixed wording per sense, with optional place and distance parts that
 * vanish when unknown.
 */
#include "hud/CatchLine.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

std::string in(std::string_view place) {
    return place.empty() ? std::string() : " in " + std::string(place);
}

std::string from(float distance) {
    // Rounding a NaN or an infinity gives no usable number, so the distance is left out.
    if (!std::isfinite(distance)) return {};
    // 6.6 gives "7 m"; 0.3 rounds to 0 and is raised to "1 m".
    return " from " + std::to_string(std::max(1L, std::lround(distance))) + " m";
}

} // namespace

std::string catchLine(const Detection& detection, std::string_view place) {
    switch (detection.sense) {
    case Detection::Sense::Saw:
        return "He saw you" + in(place) + from(detection.distance);
    case Detection::Sense::HeardShot:
        return "He heard your shot" + in(place) + from(detection.distance);
    case Detection::Sense::Hurt:
        return "You hurt him and he came for you";
    case Detection::Sense::Hunted:
        return "He was hunting you";
    case Detection::Sense::None:
        break;
    }
    return {};
}

} // namespace qf
