/*
 * Plays the player's footstep and landing sounds from the state the body controller keeps. Each
 * running frame, onLateUpdate either tracks a fall, plays a landing, or checks whether the stride
 * interval has passed; the last two end in step(), which looks up the surface below, picks a clip
 * and plays it once. Landings and strides share one timer, so a landing sound also delays the next
 * stride.
 */
#include "platform/kit/PlayerFootsteps.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace qf {

namespace {
constexpr int kVariants = 4;
constexpr float kRayStart = 0.1f;   // m above the feet, so ground level with them is found
constexpr float kLeastPush = 0.5f;  // the stick push below which steps slow no further
constexpr double kTimeSlack = 1e-6; // s; a frame that reaches the interval steps
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};
} // namespace

void PlayerFootsteps::describe(TypeInfo<PlayerFootsteps>& t) {
    using F = PlayerFootsteps;
    t.field("walkInterval", &F::walkInterval).field("sprintInterval", &F::sprintInterval);
    t.field("crouchInterval", &F::crouchInterval).field("proneInterval", &F::proneInterval);
    t.field("walkVolume", &F::walkVolume).field("sprintVolume", &F::sprintVolume);
    t.field("crouchVolume", &F::crouchVolume).field("proneVolume", &F::proneVolume);
    t.field("landingVolume", &F::landingVolume).field("landingDrop", &F::landingDrop);
    t.field("rayLength", &F::rayLength).field("defaultSurface", &F::defaultSurface);
    t.field("grassSteps", &F::grassSteps).field("woodSteps", &F::woodSteps);
    t.field("stoneSteps", &F::stoneSteps).field("gravelSteps", &F::gravelSteps);
    t.field("body", &F::body).field("source", &F::source);
    t.field("surface", &F::surface).field("stepCount", &F::stepCount);
}

// Builds the paths of one surface's numbered clips, counting from 1: "grass" gives
// audio/step_grass_1.wav up to audio/step_grass_4.wav.
std::vector<AudioClipRef> PlayerFootsteps::variants(const char* surfaceName) {
    std::vector<AudioClipRef> clips;
    for (int i = 1; i <= kVariants; ++i)
        clips.push_back({"audio/step_" + std::string(surfaceName) + "_" + std::to_string(i) + ".wav"});
    return clips;
}

void PlayerFootsteps::onStart() {
    if (!body) body = object().component<PlayerBodyController>();
    if (!source) source = object().component<AudioSource>();
    if (!source) source = &object().addComponent<AudioSource>(); // silent until a step plays
    if (!body)
        engine().log().warning("footsteps on \"" + object().path() + "\": no PlayerBodyController; no steps");
}

void PlayerFootsteps::onLateUpdate() {
    const PlayerBodyController* b = body.get();
    if (!b || engine().clock().deltaTime() <= 0.0) return; // paused: nobody steps
    const bool landed = b->grounded && !wasGrounded_;
    wasGrounded_ = b->grounded;
    if (!b->grounded) {
        // The body zeroes fallingDistance in the frame it finds ground, so the largest drop is
        // remembered here for the landing.
        airDrop_ = std::max(airDrop_, b->fallingDistance);
        return;
    }
    const float drop = airDrop_;
    airDrop_ = 0.0f;
    // A drop shorter than landingDrop, such as a kerb, falls through to the ordinary stride check.
    if (landed && drop >= landingDrop) {
        step(landingVolume);
        return;
    }
    if (!b->moving) return;
    // Without the slack, rounding in the time difference could push a step that is just due into
    // the next frame.
    if (engine().clock().time() - lastStep_ + kTimeSlack >= interval(*b)) step(volume(*b));
}

float PlayerFootsteps::interval(const PlayerBodyController& b) const {
    const float gait = b.prone       ? proneInterval
                       : b.crouched  ? crouchInterval
                       : b.sprinting ? sprintInterval
                                     : walkInterval;
    // A half push doubles the interval, and a push of 0.25 is clamped to the same. A full diagonal
    // has length 1.41 and counts as 1, as the body caps its speed too.
    const float push = std::clamp(glm::length(glm::vec2(b.inputX, b.inputY)), kLeastPush, 1.0f);
    return gait / push;
}

float PlayerFootsteps::volume(const PlayerBodyController& b) const {
    return b.prone ? proneVolume : b.crouched ? crouchVolume : b.sprinting ? sprintVolume : walkVolume;
}

SurfaceKind PlayerFootsteps::surfaceUnderFeet() {
    const PlayerBodyController* b = body.get();
    const std::uint32_t mask = b ? static_cast<std::uint32_t>(b->groundMask) : ~0u;
    const glm::vec3 origin = node().position() - kDown * kRayStart;
    engine().service<PhysicsWorld>().raycastAll(hits_, origin, kDown, kRayStart + rayLength, mask,
                                                QueryTriggers::Ignore);
    const Rigidbody* own = object().component<Rigidbody>();
    for (const RaycastHit& hit : hits_) {
        // The ray starts inside the player's own capsule, so hits on the player's body or child
        // nodes are passed over.
        if ((hit.body && hit.body == own) || (hit.node && hit.node->belongsTo(node()))) continue;
        const GroundSurface* ground = hit.object ? GroundSurface::of(*hit.object) : nullptr;
        // The first foreign hit decides, even without a GroundSurface: a bare rug gives
        // defaultSurface, not the floor beneath it. This relies on the hits being ordered nearest
        // first.
        return ground ? ground->kind : defaultSurface;
    }
    return defaultSurface;
}

const std::vector<AudioClipRef>& PlayerFootsteps::clipsFor(SurfaceKind kind) const {
    switch (kind) {
    case SurfaceKind::Grass:
        return grassSteps;
    case SurfaceKind::Wood:
        return woodSteps;
    case SurfaceKind::Gravel:
        return gravelSteps;
    case SurfaceKind::Stone:
        break;
    }
    return stoneSteps;
}

void PlayerFootsteps::step(float volume) {
    // Stamped before the early return, so a surface without clips also waits a full interval
    // instead of casting a ray every frame.
    lastStep_ = engine().clock().time();
    surface = surfaceUnderFeet();
    const auto& clips = clipsFor(surface);
    AudioSource* out = source.get();
    if (clips.empty() || !out) return;
    // A variant other than the last one on this surface: two alike in a row give the walk away.
    const int n = static_cast<int>(clips.size());
    // The range check on lastVariant_ covers a clip list that has become shorter since the last
    // step.
    const bool avoid = n > 1 && surface == lastSurface_ && lastVariant_ >= 0 && lastVariant_ < n;
    int pick = static_cast<int>(variety_() % static_cast<unsigned>(avoid ? n - 1 : n));
    // Drawing from n - 1 and skipping over the last variant keeps the others equally likely. With
    // 4 clips and last variant 1, draws 0, 1, 2 become 0, 2, 3.
    if (avoid && pick >= lastVariant_) ++pick;
    lastVariant_ = pick;
    lastSurface_ = surface;
    ++stepCount;
    out->PlayOneShot(clips[static_cast<std::size_t>(pick)], volume);
}

} // namespace qf
