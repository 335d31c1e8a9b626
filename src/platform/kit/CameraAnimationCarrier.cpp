/*
 * Turns the distance the player's feet cover into a head bob. onStart finds the body and notes
 * where its feet stand; each running frame then measures the flat step since the last one,
 * advances bobPhase by it, eases bobWeight toward walking or still, and derives both output
 * vectors from those two values. Distance drives the phase, so the bob keeps pace with any walking
 * speed.
 */
#include "platform/kit/CameraAnimationCarrier.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/math/Math.h"

#include <cmath>

namespace qf {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kTeleport = 1.0f; // m in one frame: a move by code, not a walk

} // namespace

void CameraAnimationCarrier::describe(TypeInfo<CameraAnimationCarrier>& t) {
    using C = CameraAnimationCarrier;
    t.field("stepCycle", &C::stepCycle).field("blendSpeed", &C::blendSpeed).field("body", &C::body);
    t.field("camPosAnim", &C::camPosAnim).field("camAngleAnim", &C::camAngleAnim);
    t.field("bobPhase", &C::bobPhase).field("bobWeight", &C::bobWeight);
}

void CameraAnimationCarrier::onStart() {
    if (!body) body = object().componentInParent<PlayerBodyController>();
    if (!body) body = engine().findComponent<PlayerBodyController>();
    if (const PlayerBodyController* b = body.get()) lastFeet_ = b->node().position();
}

void CameraAnimationCarrier::onUpdate() {
    const float dt = static_cast<float>(engine().clock().deltaTime());
    const PlayerBodyController* b = body.get();
    if (dt <= 0.0f || !b) return;
    const glm::vec3 feet = b->node().position();
    const glm::vec3 step = feet - lastFeet_;
    // Stored before the walking test, so a teleport is skipped once and not measured again next
    // frame.
    lastFeet_ = feet;
    const float covered = std::sqrt(step.x * step.x + step.z * step.z);
    const bool walking = b->moving && b->grounded && covered < kTeleport;
    // At a stepCycle of 1.6, covering 0.4 m adds a quarter turn; a standstill holds the phase
    // where it is.
    if (walking && stepCycle > 0.0f) bobPhase = std::fmod(bobPhase + kTwoPi * covered / stepCycle, kTwoPi);
    bobWeight = moveTowards(bobWeight, walking ? 1.0f : 0.0f, blendSpeed * dt);
    const float sway = std::sin(bobPhase);
    const float dip = -std::cos(2.0f * bobPhase); // lowest at each footfall
    camPosAnim = glm::vec3(sway, dip, 0.0f) * bobWeight;
    camAngleAnim = glm::vec3(sway, std::sin(2.0f * bobPhase), -sway) * bobWeight;
}

} // namespace qf
