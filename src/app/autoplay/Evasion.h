#pragma once
// Evasion: what the bot does about the neighbour. It remembers where and when it last noticed
// him (BotView's senses only), calls him a threat when he is noticed close, and picks where to go
// then: the nearest hiding furniture it can reach well before him, or, with none, a point away
// from him. It comes out once he has gone unnoticed for a while, longer than he searches.

#include "app/autoplay/BotView.h"

#include <glm/vec3.hpp>

#include <optional>

namespace qf {

class NavigationWorld;

class Evasion {
public:
    /// Noticed nearer than this on the player's floor, he is a threat even before he is alarmed.
    static constexpr float threatRange = 6.0f;
    /// Noticed nearer than this, the bot goes on crouched (he notices a crouching player at 6 m).
    static constexpr float carefulRange = 13.0f;
    /// Quiet this long (the HUD's eye shut, he unnoticed), the bot comes out.
    static constexpr double allClearSeconds = 4.0;

    void notice(const BotView& view, double now);
    bool threatened(const BotView& view) const;
    bool allClear(double now) const { return now - lastAlarm_ >= allClearSeconds; }
    /// Noticed close enough lately to go carefully.
    bool careful(double now) const { return now - lastClose_ < 3.0; }
    const std::optional<glm::vec3>& lastSeenAt() const { return lastAt_; }

    /// The hiding spot to run to: reachable, and reached well before he gets there.
    std::optional<HidingSpot> spotToHide(const BotView& view, const NavigationWorld& nav) const;
    /// A reachable point about 10 m off, the farthest from him.
    std::optional<glm::vec3> placeToFlee(const BotView& view, const NavigationWorld& nav) const;

    /// Where the player stands inside a spot: its middle at floor height.
    static glm::vec3 standingPoint(const HidingSpot& spot);

private:
    double lastAlarm_ = -1.0e9;
    double lastClose_ = -1.0e9;
    std::optional<glm::vec3> lastAt_;
};

} // namespace qf
