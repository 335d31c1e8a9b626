/*
 * Each frame current() reduces the registry's NPCs to one Awareness, follow() turns it into a
 * visibility and a remembered look, and draw() writes both to the image. onStart() runs the same
 * chain once, after noting the eye's size. In this code follow() alone writes the fade state, and
 * draw() with its two factor functions reads it.
 */
#include "hud/AwarenessIndicator.h"

#include "npc/NpcRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr double tau = 6.283185307179586;
constexpr float searchingBreath = 0.8f; ///< Hz: an unhurried look around
constexpr float seenThrob = 2.6f;       ///< Hz: a racing pulse
constexpr float popTime = 0.3f;         ///< s the eye takes to settle after opening wide
constexpr float popSize = 0.35f;        ///< how much bigger it opens

float wave(double time, float hertz) {
    return static_cast<float>(std::sin(time * tau * hertz));
}

} // namespace

void AwarenessIndicator::describe(TypeInfo<AwarenessIndicator>& t) {
    t.field("registry", &AwarenessIndicator::registry).field("eye", &AwarenessIndicator::eye);
    t.field("searchingSprite", &AwarenessIndicator::searchingSprite)
        .field("seenSprite", &AwarenessIndicator::seenSprite);
    t.field("searchingColour", &AwarenessIndicator::searchingColour)
        .field("seenColour", &AwarenessIndicator::seenColour);
    t.field("fadeTime", &AwarenessIndicator::fadeTime).field("awareness", &AwarenessIndicator::awareness);
}

void AwarenessIndicator::onStart() {
    if (!registry.get()) {
        if (SceneObject* manager = engine().findObject("NPC Manager"))
            registry = manager->component<NpcRegistry>();
    }
    // The size has to be read before the first draw(), which overwrites sizeDelta with a multiple
    // of restSize_; left at zero, it would shrink the eye to nothing.
    if (UiImage* image = eye.get()) {
        if (auto* rect = image->object().component<UiRect>()) restSize_ = rect->sizeDelta;
    }
    // With a zero time step a fade cannot advance, so a searching eye starts hidden, while Seen
    // shows in full at once.
    follow(current(), 0.0f);
    draw();
}

void AwarenessIndicator::onUpdate() {
    follow(current(), static_cast<float>(engine().clock().deltaTime()));
    draw();
}

Awareness AwarenessIndicator::current() const {
    const NpcRegistry* npcs = registry.get();
    if (!npcs) return Awareness::Unaware;
    npcs->liveNpcs(npcs_);
    return mostAlarming(npcs_, engine().clock().time());
}

void AwarenessIndicator::follow(Awareness now, float dt) {
    // The old awareness is compared before it is overwritten below, so the time is stamped on the
    // change into Seen and the pop does not restart every frame.
    if (now == Awareness::Seen && awareness != Awareness::Seen) seenSince_ = engine().clock().time();
    awareness = now;
    // Unaware leaves look_ alone, so the eye fades out with the sprite and colour it last had.
    if (now != Awareness::Unaware) look_ = now;
    const float wanted = now == Awareness::Unaware ? 0.0f : 1.0f;
    // Being seen shows at once: a fade would soften the warning when it matters most.
    if (fadeTime <= 0.0f || now == Awareness::Seen) {
        visibility_ = wanted;
        return;
    }
    // The fade is linear: with fadeTime 0.25 and dt 0.05 the step is 0.2, five frames from hidden
    // to full. The clamps stop a long frame from overshooting.
    const float step = dt / fadeTime;
    visibility_ =
        wanted > visibility_ ? std::min(wanted, visibility_ + step) : std::max(wanted, visibility_ - step);
}

void AwarenessIndicator::draw() {
    UiImage* image = eye.get();
    if (!image) return;
    SceneObject& shown = image->object();
    const bool visible = visibility_ > 0.0f;
    if (shown.activeSelf() != visible) shown.setActive(visible);
    if (!visible) return;
    const double time = engine().clock().time();
    const bool seen = look_ == Awareness::Seen;
    image->sprite = seen ? seenSprite : searchingSprite;
    // A fresh copy of the configured colour each frame keeps the alpha factors from multiplying up
    // over time.
    Colour colour = seen ? seenColour : searchingColour;
    colour.a *= visibility_ * alphaFactor(time);
    image->colour = colour;
    if (auto* rect = shown.component<UiRect>()) rect->sizeDelta = restSize_ * sizeFactor(time);
}

float AwarenessIndicator::sizeFactor(double time) const {
    if (look_ != Awareness::Seen) return 1.0f;
    const float sinceOpened = static_cast<float>(time - seenSince_);
    // The pop shrinks linearly: 0.35 at opening, 0.175 after 0.15 s, nothing from 0.3 s on.
    const float pop = sinceOpened < popTime ? popSize * (1.0f - sinceOpened / popTime) : 0.0f;
    return 1.0f + pop + 0.05f * wave(time, seenThrob);
}

float AwarenessIndicator::alphaFactor(double time) const {
    // The wave runs from -1 to 1, so alpha swings between 0.8 and 1 here and between 0.7 and 1
    // while searching.
    if (look_ == Awareness::Seen) return 0.9f + 0.1f * wave(time, seenThrob);
    return 0.85f + 0.15f * wave(time, searchingBreath);
}

} // namespace qf
