#pragma once
// PlayerFootsteps: the player's steps. It sits beside the PlayerBodyController and, while the body
// is on the ground and covering ground (`moving`), plays a step through its AudioSource at the
// gait's interval and volume: walking every 0.5 s, sprinting every 0.35 s and louder, crouched
// every 0.7 s and quieter, prone every 0.9 s and quieter still. A stick pushed part of the way
// stretches the interval (up to twice at half a push). Standing still, against a wall, in the air
// or with the game paused, no step sounds; landing from a drop of `landingDrop` metres or more
// sounds one at `landingVolume`.
//
// The clip is one of the variants listed for the surface underfoot, never the same one twice in a
// row: a ray down from the feet finds the ground, and the GroundSurface on it (or above it) names
// the surface; ground without one counts as `defaultSurface`. The lists default to the game's
// clips (audio/step_grass_1.wav ... step_gravel_4.wav); a scene may list others.
//
//   Player   CapsuleCollider, Rigidbody, PlayerInputController, PlayerBodyController,
//            AudioSource (playOnAwake false), PlayerFootsteps

#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/core/Fraction.h"
#include "platform/kit/GroundSurface.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <random>
#include <vector>

namespace qf {

class PlayerBodyController;

class PlayerFootsteps : public Component {
public:
    float walkInterval = 0.5f;    ///< s between steps
    float sprintInterval = 0.35f; ///< s
    float crouchInterval = 0.7f;  ///< s
    float proneInterval = 0.9f;   ///< s
    Fraction walkVolume = 0.6f;
    Fraction sprintVolume = 1.0f;
    Fraction crouchVolume = 0.25f;
    Fraction proneVolume = 0.15f;
    Fraction landingVolume = 0.8f;
    float landingDrop = 0.5f; ///< m fallen that makes a landing audible
    float rayLength = 0.4f;   ///< m below the feet the ground is looked for
    SurfaceKind defaultSurface = SurfaceKind::Stone;
    std::vector<AudioClipRef> grassSteps = variants("grass");
    std::vector<AudioClipRef> woodSteps = variants("wood");
    std::vector<AudioClipRef> stoneSteps = variants("stone");
    std::vector<AudioClipRef> gravelSteps = variants("gravel");

    /// Found at start when unset: the body on this object, the source on this object (one is
    /// added when there is none).
    Ref<PlayerBodyController> body;
    Ref<AudioSource> source;

    // State.
    SurfaceKind surface = SurfaceKind::Stone; ///< under the feet at the last step
    int stepCount = 0;                        ///< steps played so far

    static void describe(TypeInfo<PlayerFootsteps>& t);

    void onStart() override;
    /// After the body's update, so it reads this frame's state.
    void onLateUpdate() override;

    /// The surface under the feet now: the ground's GroundSurface, else `defaultSurface`.
    SurfaceKind surfaceUnderFeet();
    /// Plays one step on the surface underfoot at `volume`.
    void step(float volume);

private:
    static std::vector<AudioClipRef> variants(const char* surfaceName);
    const std::vector<AudioClipRef>& clipsFor(SurfaceKind kind) const;
    float interval(const PlayerBodyController& b) const;
    float volume(const PlayerBodyController& b) const;

    double lastStep_ = -1.0e9; ///< game time of the last step
    bool wasGrounded_ = true;
    float airDrop_ = 0.0f; ///< largest fall of the current time in the air
    int lastVariant_ = -1;
    SurfaceKind lastSurface_ = SurfaceKind::Stone;
    std::minstd_rand variety_{0x51ed}; ///< its own, so steps leave the engine's seeded numbers alone
    std::vector<RaycastHit> hits_;
};

} // namespace qf
