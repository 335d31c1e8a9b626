// "Why you were caught": the line for each way he found the player, the room the player stood in,
// and the line reaching the game-over popup from the NPC whose grab hit.
#include "../npc/NpcFixture.h"

#include "hud/CatchExplanation.h"
#include "hud/CatchLine.h"
#include "hud/Room.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include <limits>

namespace qf {
namespace {

using Sense = Detection::Sense;

// Checks the sentence that says how the player was caught, from its wording to its place on the
// popup. The first tests call catchLine() and sentenceName() on plain values. CatchTest builds
// nested rooms, a text line and a CatchExplanation on the NPC stage, writes the NPC's
// lastDetection by hand, and lets a hit reach the player through the attack or directly through
// vitals. His routines are stopped first, and the detection must be set before the hit, because
// the hit is what writes the line.
TEST(CatchLine, EachSenseHasItsWordsWithThePlaceAndTheDistanceInWholeMetres) {
    struct Case {
        Sense sense;
        float distance;
        const char* place;
        const char* line;
    };
    // Distances go to the nearest metre: 6.6 gives 7, 12.4 gives 12 and 19.5 gives 20, while 0.3
    // is raised to 1 so that no line says 0 m. Hurt and Hunted leave out place and distance even
    // when both are given, and None gives no words at all.
    const Case cases[] = {
        {Sense::Saw, 6.6f, "the kitchen", "He saw you in the kitchen from 7 m"},
        {Sense::Saw, 12.4f, "", "He saw you from 12 m"},
        {Sense::Saw, 0.3f, "the shed", "He saw you in the shed from 1 m"},
        {Sense::HeardShot, 12.2f, "", "He heard your shot from 12 m"},
        {Sense::HeardShot, 19.5f, "the garden", "He heard your shot in the garden from 20 m"},
        {Sense::Hurt, 3.0f, "the kitchen", "You hurt him and he came for you"},
        {Sense::Hunted, 40.0f, "the garden", "He was hunting you"},
        {Sense::None, 5.0f, "the kitchen", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catchLine({.sense = c.sense, .distance = c.distance}, c.place), c.line);
    }
    // Comparisons with NaN are false, so a plain range check could let it through to the text; the
    // whole distance part must go instead.
    const float unknown = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(catchLine({.sense = Sense::Saw, .distance = unknown}, ""), "He saw you")
        << "no nonsense distance";
}

TEST(CatchLine, ARoomIsNamedAsASentenceSaysIt) {
    EXPECT_EQ(sentenceName("Kitchen"), "the kitchen");
    EXPECT_EQ(sentenceName("LivingRoom"), "the living room");
    EXPECT_EQ(sentenceName("Back_garden"), "the back garden");
    // A capital starts a new word only after a small letter, as in LivingRoom; the two capitals of
    // TV stay together.
    EXPECT_EQ(sentenceName("TV room"), "the tv room");
    EXPECT_EQ(sentenceName(""), "");
}

/// The NPC stage with a kitchen inside a house: the player at the stage's (0, 0, 10) stands in the
/// kitchen, (0, 0, 16) only in the house, (0, 0, -12) in neither.
class CatchTest : public ::testing::Test, public test::NpcStage {
protected:
    void SetUp() override {
        build();
        SceneObject& house = make("House");
        // Centred at z 5 with a depth of 30, the house reaches from z -10 to 20 and from the floor
        // to y 3.
        room(house, {0.0f, 1.5f, 5.0f}, {20.0f, 3.0f, 30.0f}).label = "the house";
        SceneObject& kitchen = make("Kitchen", &house);
        // A room's centre is relative to its object, so this shift puts the kitchen at z 8 to 12,
        // wholly inside the house. A point there lies in two rooms at once.
        kitchen.node().setLocalPosition({0.0f, 0.0f, 10.0f});
        // No label is set here, unlike the house, so the title has to come from the object's name.
        room(kitchen, {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 4.0f});
        SceneObject& popup = make("Popup");
        SceneObject& reason = make("Reason", &popup);
        line = &reason.addComponent<UiText>();
        explanation = &make("HUD").addComponent<CatchExplanation>();
        explanation->line = line;
        install();
        settle();
        ai->stopAllRoutines();
    }

    Room& room(SceneObject& o, glm::vec3 center, glm::vec3 size) {
        Room& r = o.addComponent<Room>();
        r.center = center;
        r.size = size;
        return r;
    }

    // Turns "in no room" into a text of its own, so a null result can be compared like a title.
    std::string placeAt(glm::vec3 p) {
        const Room* r = Room::at(engine, p);
        return r ? r->title() : "(none)";
    }

    UiText* line = nullptr;
    CatchExplanation* explanation = nullptr;
};

TEST_F(CatchTest, TheSmallestRoomHoldingThePointNamesIt) {
    EXPECT_EQ(placeAt({1.0f, 0.5f, 10.0f}), "the kitchen");
    EXPECT_EQ(placeAt({1.0f, 0.5f, 16.0f}), "the house") << "outside the kitchen, inside the house";
    EXPECT_EQ(placeAt({1.0f, 3.5f, 10.0f}), "(none)") << "above the storey";
    EXPECT_EQ(placeAt({1.0f, 0.5f, -12.0f}), "(none)");
}

TEST_F(CatchTest, HisGrabWritesHowHeFoundThePlayerOnThePopupsLine) {
    ai->lastDetection = {.sense = Sense::Saw, .distance = 6.6f, .playerPosition = {1.0f, 0.0f, 10.0f}};
    // He stands 1 m from the player and grabs at him, as the chase's attack does.
    ai->object().node().setPosition(player->node().position() - glm::vec3(0.0f, 0.0f, 1.0f));
    frames(2);
    // The stopped routines no longer fill in the target and the aim point, so the test does it
    // before calling the attack itself.
    ai->target = ai->playerTransform;
    ai->lastVisibleTargetPosition = ai->playerAimPoint();
    // The line is written when the hit lands; if the attack did not go off, the checks below would
    // say nothing about the wording.
    ASSERT_TRUE(ai->NPCAttackComponent->Fire());
    EXPECT_EQ(line->text, "He saw you in the kitchen from 7 m");
    EXPECT_TRUE(line->object().activeSelf());
}

TEST_F(CatchTest, EachWayOfFindingThePlayerReachesTheLine) {
    struct Case {
        Detection detection;
        const char* line;
    };
    // The player never moves from the kitchen, yet the expected places are none for z -12 and the
    // house for z 17. The room must come from the position stored in the detection, not from where
    // the player stands at the hit.
    const Case cases[] = {
        {{.sense = Sense::HeardShot, .distance = 12.2f, .playerPosition = {0.0f, 0.0f, -12.0f}},
         "He heard your shot from 12 m"},
        {{.sense = Sense::Saw, .distance = 4.0f, .playerPosition = {0.0f, 0.0f, 17.0f}},
         "He saw you in the house from 4 m"},
        {{.sense = Sense::Hurt}, "You hurt him and he came for you"},
        {{.sense = Sense::Hunted}, "He was hunting you"},
    };
    for (const Case& c : cases) {
        ai->lastDetection = c.detection;
        // Naming the NPC's object as the attacker is what leads to his detection. The same text is
        // rewritten row after row, so an old line must not linger.
        vitals->ApplyDamageFrom(1.0f, {.attacker = &ai->object()});
        EXPECT_EQ(line->text, c.line);
        EXPECT_TRUE(line->object().activeSelf()) << c.line;
    }
}

TEST_F(CatchTest, NoLineWhenHeNeverFoundThePlayerOrNoNpcDealtTheHit) {
    vitals->ApplyDamageFrom(1.0f, {.attacker = &ai->object()});
    EXPECT_EQ(line->text, "") << "Sense::None";
    EXPECT_FALSE(line->object().activeSelf());
    ai->lastDetection = {.sense = Sense::Hunted};
    vitals->ApplyDamageFrom(1.0f, {.attacker = &ai->object()});
    // The line has to be visible at this point, or the next hit could not prove that it clears an
    // old reason.
    ASSERT_TRUE(line->object().activeSelf());
    vitals->ApplyDamage(1.0f); // a fall: no attacker
    EXPECT_EQ(line->text, "");
    EXPECT_FALSE(line->object().activeSelf());
}

} // namespace
} // namespace qf
