// The awareness eye: what two NPCs know of the player, as their perception fields say, and the
// eye that shows the most alarming of it.
#include "../npc/NpcFixture.h"

#include "hud/Awareness.h"
#include "hud/AwarenessIndicator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

/// What one NPC's fields say, as a test sets them.
enum class Knows { Nothing, PlayerAlert, PlayerSeen, LeanSeen, PlayerStale, OtherNpcSeen };

// Sets the perception fields of two NPCs by hand, checks the awareness worked out from them, then
// checks the eye drawn from it. SetUp creates the second NPC and calls the addToScene hook before
// it installs the scene, then stops both NPCs' routines so that the fields stay as give() leaves
// them. The plain tests ask the awareness functions directly, without running frames.
// IndicatorTest adds an indicator through the hook, steps time, and reads what became of the
// image.
class AwarenessTest : public ::testing::Test, public test::NpcStage {
protected:
    void SetUp() override {
        build();
        second = &npc("Second", {6.0f, 0.0f, 0.0f});
        addToScene();
        install();
        settle();
        // The fields are the test's: no routine of theirs may write them meanwhile.
        for (AI* a : {ai, second}) a->stopAllRoutines();
    }

    /// Before the scene goes live: what a test adds to the stage.
    virtual void addToScene() {}

    double now() { return engine.clock().time(); }

    // Blanks the four perception fields first, so nothing of an earlier call survives and each
    // case sets just what differs. Other fields, such as factionNum and playerAttacked, are left
    // as the test set them.
    void give(AI& npc, Knows knows) {
        npc.target = nullptr;
        npc.TargetAIComponent = nullptr;
        npc.targetVisible = false;
        npc.timeout = 0.0f;
        // timeout is a point on the engine clock, not a duration. At time 2.0 this gives 7.0, far
        // beyond the half second that the indicator tests run.
        const float later = static_cast<float>(now()) + 5.0f;
        switch (knows) {
        case Knows::Nothing:
            break;
        case Knows::PlayerAlert:
            npc.target = npc.playerTransform;
            npc.timeout = later;
            break;
        case Knows::PlayerSeen:
            npc.target = npc.playerTransform;
            npc.targetVisible = true;
            npc.timeout = later;
            break;
        case Knows::LeanSeen:
            // The target is the lean point and not the player's own node, and timeout stays 0.
            // Being seen must therefore count without playerTransform as the target and without a
            // running alert.
            npc.target = npc.leanPoint();
            npc.targetVisible = true;
            break;
        case Knows::PlayerStale: // he had the player, and his alert ran out
            npc.target = npc.playerTransform;
            // The target is still the player, as in PlayerAlert; the deadline a tenth of a second
            // in the past is the sole difference.
            npc.timeout = static_cast<float>(now()) - 0.1f;
            break;
        case Knows::OtherNpcSeen: {
            // Picks whichever of the two is not being written, so an NPC is never made its own
            // target.
            AI& other = &npc == ai ? *second : *ai;
            npc.target = &other.node();
            npc.TargetAIComponent = &other;
            // Sight and timeout match PlayerSeen, so a result of Unaware has to come from whom he
            // is after.
            npc.targetVisible = true;
            npc.timeout = later;
            break;
        }
        }
    }

    // Uses the same clock that give() computes its deadlines from; another time base would make
    // live alerts look stale, or stale ones live.
    Awareness overBoth() { return mostAlarming(registry->liveNpcs(), now()); }

    AI* second = nullptr;
};

TEST_F(AwarenessTest, TheMostAlarmingOfTwoNpcsCounts) {
    struct Case {
        Knows first, second;
        Awareness expected;
    };
    // Alert with nothing, and alert with seen, each appear in both orders, so the answer must not
    // depend on which NPC comes first. The stale and other-NPC rows are paired with a real threat
    // too, to show that a harmless NPC does not hide a dangerous one.
    const Case cases[] = {
        {Knows::Nothing, Knows::Nothing, Awareness::Unaware},
        {Knows::PlayerAlert, Knows::Nothing, Awareness::Searching},
        {Knows::Nothing, Knows::PlayerAlert, Awareness::Searching},
        {Knows::PlayerAlert, Knows::PlayerSeen, Awareness::Seen},
        {Knows::PlayerSeen, Knows::PlayerAlert, Awareness::Seen},
        {Knows::LeanSeen, Knows::Nothing, Awareness::Seen},
        {Knows::PlayerStale, Knows::Nothing, Awareness::Unaware},
        {Knows::PlayerStale, Knows::PlayerAlert, Awareness::Searching},
        {Knows::OtherNpcSeen, Knows::Nothing, Awareness::Unaware},
        {Knows::OtherNpcSeen, Knows::PlayerSeen, Awareness::Seen},
    };
    // No frame runs inside the loop, so the clock stands still and the margins of 5 s and 0.1 s
    // hold for each row.
    for (const Case& c : cases) {
        give(*ai, c.first);
        give(*second, c.second);
        EXPECT_EQ(overBoth(), c.expected)
            << "first " << static_cast<int>(c.first) << ", second " << static_cast<int>(c.second);
    }
}

TEST_F(AwarenessTest, AFriendlyNpcCountsOnlyOnceThePlayerHasHurtHim) {
    second->factionNum = 1;
    give(*second, Knows::PlayerSeen);
    EXPECT_EQ(overBoth(), Awareness::Unaware);
    // The perception fields are not touched again: this flag alone turns the same sighting from
    // Unaware into Seen.
    second->playerAttacked = true;
    EXPECT_EQ(overBoth(), Awareness::Seen);
}

TEST_F(AwarenessTest, ADeadNpcIsNoLongerAfterThePlayer) {
    give(*second, Knows::PlayerSeen);
    second->setEnabled(false); // what his damage receiver does at death
    // The fields still say the player is seen, so the disabled component has to decide. Asking
    // about this one NPC keeps the result independent of whether the registry still lists him.
    EXPECT_EQ(awarenessOf(*second, now()), Awareness::Unaware);
}

/// The eye on a canvas object of its own, reading the stage's registry.
class IndicatorTest : public AwarenessTest {
protected:
    // The indicator sits on the parent and the eye on a child, so hiding the eye does not switch
    // off the object that has to show it again. The references are filled in before the scene is
    // installed.
    void addToScene() override {
        SceneObject& hud = make("Awareness");
        shown = &make("Eye", &hud);
        // The width of 150 is the resting size that the tests compare size() with.
        shown->addComponent<UiRect>().sizeDelta = {150.0f, 105.0f};
        image = &shown->addComponent<UiImage>();
        indicator = &hud.addComponent<AwarenessIndicator>();
        indicator->eye = image;
        indicator->searchingSprite = SpriteRef{"ui/eye_searching.png"};
        indicator->seenSprite = SpriteRef{"ui/eye_seen.png"};
    }

    float size() { return shown->component<UiRect>()->sizeDelta.x; }

    SceneObject* shown = nullptr;
    UiImage* image = nullptr;
    AwarenessIndicator* indicator = nullptr;
};

TEST_F(IndicatorTest, NothingShowsUntilAnNpcIsAfterThePlayer) {
    frames(5);
    EXPECT_EQ(indicator->awareness, Awareness::Unaware);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(IndicatorTest, SearchingFadesInYellowAndHalfShut) {
    give(*second, Knows::PlayerAlert);
    frames(1);
    EXPECT_EQ(indicator->awareness, Awareness::Searching);
    ASSERT_TRUE(shown->activeSelf());
    EXPECT_EQ(image->sprite.path, "ui/eye_searching.png");
    EXPECT_GT(image->colour.g, 0.6f) << "yellow";
    EXPECT_LT(image->colour.a, 0.5f) << "only beginning to fade in";
    // Long enough for the fade to pass 0.45, and well inside the 5 s that the alert lasts.
    seconds(0.5);
    EXPECT_GT(image->colour.a, 0.45f);
    EXPECT_FLOAT_EQ(size(), 150.0f) << "the searching eye keeps its size";
}

TEST_F(IndicatorTest, SeenShowsAtOnceRedOpenAndPopping) {
    // One NPC merely searches while the other sees the player, so the eye must follow the worse of
    // the two.
    give(*ai, Knows::PlayerAlert);
    give(*second, Knows::PlayerSeen);
    frames(1);
    EXPECT_EQ(indicator->awareness, Awareness::Seen);
    ASSERT_TRUE(shown->activeSelf());
    EXPECT_EQ(image->sprite.path, "ui/eye_seen.png");
    EXPECT_LT(image->colour.g, 0.4f) << "red";
    EXPECT_GT(image->colour.a, 0.75f) << "no fade: being seen shows at once";
    // The pop has to be measured in this first frame; half a second later the width is back near
    // 150.
    EXPECT_GT(size(), 170.0f) << "it opens wide";
    seconds(0.5);
    // Six per cent of 150 is 9, so a width from 141 to 159 passes and the throb need not be caught
    // at a given phase.
    EXPECT_NEAR(size(), 150.0f, 150.0f * 0.06f) << "then settles to a throb";
}

TEST_F(IndicatorTest, WhenTheAlertEndsTheEyeFadesOut) {
    give(*second, Knows::PlayerSeen);
    // The seen look must be on screen for a frame first, or there would be nothing to fade out.
    frames(1);
    give(*second, Knows::Nothing);
    // Awareness drops at once while the object stays active for the fade, so the two are checked
    // separately. Hiding the eye together with the awareness would cut the fade off.
    frames(1);
    EXPECT_EQ(indicator->awareness, Awareness::Unaware);
    EXPECT_TRUE(shown->activeSelf()) << "fading";
    EXPECT_EQ(image->sprite.path, "ui/eye_seen.png") << "the last look fades, not another";
    seconds(0.4);
    EXPECT_FALSE(shown->activeSelf());
}

} // namespace
} // namespace qf
