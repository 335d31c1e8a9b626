/*
 * Turns the JSON settings block into a NavigationSettings, checking each key as it is met. The
 * float settings share one table that pairs a key with a member pointer and its limits, while
 * tileSize, a whole number, has its own branch. The first problem ends the reading, so keys taken
 * before it have already been written to the caller's struct.
 */
#include "platform/navigation/NavigationSettings.h"

#include "platform/core/TypeDescription.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace qf {

namespace {

struct Range {
    const char* key;
    float NavigationSettings::*member;
    float min;
    float max;
};

// Bounds a level author could mean; beyond them Recast either refuses or builds for hours.
constexpr std::array<Range, 6> ranges{{
    {"agentRadius", &NavigationSettings::agentRadius, 0.0f, 5.0f},
    {"agentHeight", &NavigationSettings::agentHeight, 0.1f, 10.0f},
    {"agentClimb", &NavigationSettings::agentClimb, 0.0f, 5.0f},
    {"agentMaxSlope", &NavigationSettings::agentMaxSlope, 0.0f, 89.0f},
    {"cellSize", &NavigationSettings::cellSize, 0.02f, 1.0f},
    {"cellHeight", &NavigationSettings::cellHeight, 0.01f, 1.0f},
}};

std::string rangeText(float min, float max) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

} // namespace

std::optional<SceneError> readNavigationSettings(const nlohmann::json& block, const std::string& file,
                                                 NavigationSettings& out) {
    auto error = [&](const std::string& pointer, std::string reason) {
        return SceneError{file, "/navigation" + pointer, std::move(reason)};
    };
    if (!block.is_object()) return error("", "expected an object of settings, got " + jsonKindName(block));
    for (const auto& [key, value] : block.items()) {
        const std::string at = pointerStep(key);
        if (key == "tileSize") {
            // A value written as 64.0 is refused too, because the JSON library holds it as
            // floating point.
            if (!value.is_number_integer() || value.get<long long>() < 16 || value.get<long long>() > 256)
                return error(at, "expected a whole number of cells, 16 to 256, got " + value.dump());
            out.tileSize = value.get<int>();
            continue;
        }
        const Range* range = nullptr;
        for (const auto& r : ranges)
            if (key == r.key) range = &r;
        if (!range) return error(at, "unknown key \"" + key + "\"");
        if (!value.is_number()) return error(at, "expected a number, got " + jsonKindName(value));
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < range->min || v > range->max)
            return error(at, "expected " + rangeText(range->min, range->max) + ", got " + value.dump());
        out.*(range->member) = static_cast<float>(v);
    }
    // Compared after the loop, since the two keys come in any order and either may be absent. The
    // value already in `out` then counts: with the default height of 1.8, a climb of 2 on its own
    // is refused.
    if (out.agentClimb >= out.agentHeight)
        return error("/agentClimb", "a climb must be lower than agentHeight");
    return std::nullopt;
}

} // namespace qf
