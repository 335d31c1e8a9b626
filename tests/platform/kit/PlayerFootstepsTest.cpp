// The player's footsteps on real physics, heard through the audio service's record of plays: the
// interval and volume of each gait, the surface underfoot, and the times no step may sound.
#include "PlayerRigFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/GroundSurface.h"
#include "platform/kit/PlayerFootsteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qf {
namespace {

using test::PlayerRig;

// Serves below as the tolerance of one frame on the measured gap between steps.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlabTop = 0.1f; ///< the surface slab lies on the rig's floor, its top here

/// A rig standing on a slab of `kind` (none: a slab without a GroundSurface), with footsteps.
struct StepRig : PlayerRig {
    // Leaves `install()` to the test, so that more objects can be added first. The slab is centred
    // at half its height, so it spans y = 0 to 0.1 and the default feet height stands exactly on
    // it. The components go on after `buildRig()`, which is what sets `player`.
    explicit StepRig(const SurfaceKind* kind = nullptr, bool withSource = true, float feetHeight = kSlabTop) {
        SceneObject& slab = box("Slab", {0.0f, kSlabTop / 2, 0.0f}, {40.0f, kSlabTop, 40.0f});
        if (kind) slab.addComponent<GroundSurface>().kind = *kind;
        buildRig({0.0f, feetHeight, 0.0f});
        if (withSource) player->addComponent<AudioSource>();
        steps = &player->addComponent<PlayerFootsteps>();
    }

    // Reads from `cursor` without moving it, so a second call returns the same plays again plus
    // the newer ones; only `mark()` drops them. Plays whose source is not the player are left out.
    std::vector<AudioPlay> plays() {
        std::vector<AudioPlay> out;
        for (const AudioPlay& p : engine.service<AudioSystem>().playsSince(cursor))
            if (p.source.get() == player) out.push_back(p);
        return out;
    }
    /// Forgets the plays so far.
    void mark() { cursor = engine.service<AudioSystem>().playCount(); }

    PlayerFootsteps* steps = nullptr;
    std::size_t cursor = 0;
};

// With a start position of 0, `rfind` can match only at index 0, so this tests the prefix without
// searching the rest of the text.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

struct FootstepGaitCase {
    const char* name;
    const char* stance; ///< button tapped first, or none
    bool sprint;
    float push; ///< forward stick
    // Seconds between two steps at this gait and push.
    double interval;
    float volume;
};

TEST(PlayerFootstepsTest, EachGaitStepsAtItsIntervalAndVolumeWithNoVariantTwiceInARow) {
    const FootstepGaitCase cases[] = {
        {"walk", nullptr, false, 1.0f, 0.5, 0.6f},
        {"sprint: quicker and louder", nullptr, true, 1.0f, 0.35, 1.0f},
        {"crouched: slower and quieter", "Crouch", false, 1.0f, 0.7, 0.25f},
        {"prone: slower and quieter still", "Prone", false, 1.0f, 0.9, 0.15f},
        {"a half push walks at half the rate", nullptr, false, 0.5f, 1.0, 0.6f},
    };
    const SurfaceKind grass = SurfaceKind::Grass;
    for (const FootstepGaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        StepRig rig(&grass);
        rig.install();
        // `mark()` is not called in this test, so this settling time counts too: a landing sound
        // here, at volume 0.8, would fail the volume check of every gait.
        rig.seconds(0.2);
        if (c.stance) rig.tap(c.stance);
        rig.hold("Sprint", c.sprint);
        rig.axis("Vertical", c.push);
        // Long enough for four steps of the slowest case: at 1.0 s apart, the first and the fourth
        // are 3 s apart.
        rig.seconds(4.0);
        const auto plays = rig.plays();
        ASSERT_GE(plays.size(), 4u);
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_TRUE(startsWith(plays[i].clip, "audio/step_grass_")) << plays[i].clip;
            EXPECT_TRUE(plays[i].oneShot);
            EXPECT_FLOAT_EQ(plays[i].volume, c.volume);
            if (i == 0) continue;
            // A gap may be off by one frame either way, so 0.35 s passes from about 0.333 to 0.367
            // s; the 1e-6 absorbs rounding.
            EXPECT_NEAR(plays[i].time - plays[i - 1].time, c.interval, kFrame + 1e-6) << "step " << i;
            EXPECT_NE(plays[i].clip, plays[i - 1].clip) << "step " << i;
        }
        // Holds only because the cursor is still 0: `stepCount` runs from the start, so the plays
        // must as well.
        EXPECT_EQ(rig.steps->stepCount, static_cast<int>(plays.size()));
    }
}

TEST(PlayerFootstepsTest, TheClipFollowsTheGroundUnderTheFeet) {
    struct Case {
        const char* name;
        bool onGroup; ///< the surface sits on a group above the slab rather than on it
        // Null means no GroundSurface anywhere; a case with `onGroup` set must give a kind, as it
        // is dereferenced below.
        const SurfaceKind* kind;
        const char* clips;
    };
    const SurfaceKind wood = SurfaceKind::Wood, gravel = SurfaceKind::Gravel;
    const Case cases[] = {
        {"on the ground itself", false, &wood, "audio/step_wood_"},
        {"on a group above it", true, &gravel, "audio/step_gravel_"},
        {"none: the default, stone", false, nullptr, "audio/step_stone_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float patchTop = kSlabTop + 0.01f;
        // In the group case the slab gets no surface of its own, so gravel can come only from the
        // group. The feet start at 0.11, on top of the patch rather than inside it.
        StepRig rig(c.onGroup ? nullptr : c.kind, true, c.onGroup ? patchTop : kSlabTop);
        if (c.onGroup) {
            // A patch 1 cm proud of the plain slab, under a group that says what it is.
            SceneObject& group = rig.make("Yard");
            group.addComponent<GroundSurface>().kind = *c.kind;
            // The patch has the collider but no GroundSurface, so the kind has to be found on its
            // parent. It reaches 5 m from the centre, more than a second's walk.
            SceneObject& patch = rig.make("Patch", &group);
            patch.node().setLocalPosition({0.0f, patchTop / 2, 0.0f});
            patch.addComponent<BoxCollider>().setSize({10.0f, patchTop, 10.0f});
        }
        rig.install();
        rig.seconds(0.2);
        rig.axis("Vertical", 1.0f);
        rig.seconds(1.0);
        const auto plays = rig.plays();
        ASSERT_FALSE(plays.empty());
        for (const AudioPlay& p : plays) EXPECT_TRUE(startsWith(p.clip, c.clips)) << p.clip;
    }
}

TEST(PlayerFootstepsTest, NoStepStandingStillPausedOrInTheAirButALandingSounds) {
    const SurfaceKind wood = SurfaceKind::Wood;
    {
        SCOPED_TRACE("standing still, and walking into a wall");
        StepRig rig(&wood);
        // The near face is at z = 0.5 and the capsule's radius is 0.35, which leaves 0.15 m to
        // walk before the player is blocked.
        rig.box("Wall", {0.0f, 1.0f, 0.6f}, {4.0f, 2.0f, 0.2f});
        rig.install();
        rig.seconds(2.0);
        EXPECT_TRUE(rig.plays().empty());
        rig.axis("Vertical", 1.0f);
        rig.seconds(0.5); // up against the wall by now
        // Drops any step made on the way to the wall. The stick stays pushed from here on, so
        // silence shows that the push alone makes no step.
        rig.mark();
        rig.seconds(2.0);
        EXPECT_TRUE(rig.plays().empty());
    }
    {
        SCOPED_TRACE("paused while walking");
        StepRig rig(&wood);
        rig.install();
        rig.axis("Vertical", 1.0f);
        rig.seconds(1.0);
        rig.engine.clock().setTimeScale(0.0);
        // The steps of the walk before the pause are forgotten; the stick is still pushed while
        // time stands still.
        rig.mark();
        rig.seconds(2.0);
        EXPECT_TRUE(rig.plays().empty());
    }
    {
        SCOPED_TRACE("falling 3 m while pushing forward; no source on the player, one is added");
        StepRig rig(&wood, false, 3.0f);
        rig.install();
        rig.axis("Vertical", 1.0f);
        int airborneFrames = 0;
        // The limit of 120 frames makes a body that never lands fail the assertion below instead
        // of looping forever.
        while (!rig.body->grounded && airborneFrames < 120) {
            rig.frames(1);
            ++airborneFrames;
            // Asked again after the frame, because the body may have landed during it and the
            // landing may already have sounded.
            if (!rig.body->grounded) {
                EXPECT_TRUE(rig.plays().empty()) << "frame " << airborneFrames;
            }
        }
        ASSERT_TRUE(rig.body->grounded);
        // One more frame, for a landing that sounds only after the body reports itself grounded.
        rig.frames(1);
        const auto landing = rig.plays();
        // The plays cover the whole fall, so exactly one means that the pushed stick adds no
        // walking step on touchdown. Its 0.8 is the volume of none of the gaits above.
        ASSERT_EQ(landing.size(), 1u);
        EXPECT_TRUE(startsWith(landing[0].clip, "audio/step_wood_"));
        EXPECT_FLOAT_EQ(landing[0].volume, 0.8f);
    }
}

} // namespace
} // namespace qf
