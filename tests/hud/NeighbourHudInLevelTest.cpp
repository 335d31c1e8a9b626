// The neighbour's HUD pieces in the Gameplay level: the rooms the catch line names, the eye, the
// caption bar, and the catch line on the game-over popup after his grab.
#include "../tasks/GameplayFixture.h"

#include "hud/AwarenessIndicator.h"
#include "hud/Captions.h"
#include "hud/CatchExplanation.h"
#include "hud/Room.h"
#include "npc/AI.h"
#include "npc/NpcAttack.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace qf {
namespace {

// Loads the Gameplay level itself and checks that its rooms, eye, caption panel and game-over
// reason are placed and wired. Objects are reached by their path in the scene, so renaming one
// there breaks these tests. The level is a member of the fixture, so each test starts with a fresh
// one. Tests that write the neighbour's fields stop his routines first, or he could overwrite
// them.
class NeighbourHudInLevel : public ::testing::Test {
protected:
    AI& neighbour() { return *level.at("Neighbour/NPC").component<AI>(); }
    bool active(std::string_view path) { return level.at(path).activeInHierarchy(); }
    std::string text(std::string_view path) { return level.at(path).component<UiText>()->text; }
    test::GameplayLevel level;
};

TEST_F(NeighbourHudInLevel, EveryPlaceOfThePlotIsNamedAsASentenceSaysIt) {
    struct Case {
        glm::vec3 feet;
        const char* place;
    };
    // The positions are at the feet, with storeys at y -3, 0 and 3. The kitchen and the bedroom
    // share x 5.5 and z 3, so height alone tells them apart.
    const Case cases[] = {
        {{5.5f, 0.0f, 3.0f}, "the kitchen"},       {{-5.5f, 0.0f, -3.0f}, "the living room"},
        {{0.0f, 0.0f, -4.5f}, "the hallway"},      {{0.0f, 3.0f, -4.0f}, "the upstairs hall"},
        {{5.5f, 3.0f, 3.0f}, "the bedroom"},       {{-4.0f, -3.0f, 3.0f}, "the basement"},
        {{5.0f, -3.0f, -3.0f}, "the secret room"}, {{0.0f, 0.0f, 12.0f}, "the garden"},
        {{-15.0f, 0.0f, 0.0f}, "the garden"},      {{0.0f, 0.0f, -10.0f}, "the front garden"},
        {{14.0f, 0.0f, 14.0f}, "the shed"},        {{0.0f, 0.0f, -17.0f}, ""}, // the street
    };
    for (const Case& c : cases) {
        // Lifts the point by the catch line's own constant, so it is looked up inside the storey
        // and not on the floor plane.
        const Room* room = Room::at(level.engine, c.feet + glm::vec3(0.0f, CatchExplanation::bodyLift, 0.0f));
        EXPECT_EQ(room ? room->title() : "", c.place) << c.feet.x << " " << c.feet.y << " " << c.feet.z;
    }
}

TEST_F(NeighbourHudInLevel, TheEyeOpensWhenHeSeesThePlayer) {
    EXPECT_FALSE(active("HUD/Awareness/Eye"));
    AI& ai = neighbour();
    ai.stopAllRoutines();
    ai.target = ai.playerTransform;
    // timeout is left alone: a visible player is enough for the seen eye, without a running alert.
    ai.targetVisible = true;
    level.frames(1);
    EXPECT_TRUE(active("HUD/Awareness/Eye"));
    EXPECT_EQ(level.at("HUD/Awareness").component<AwarenessIndicator>()->awareness, Awareness::Seen);
    EXPECT_EQ(level.at("HUD/Awareness/Eye").component<UiImage>()->sprite.path, "ui/eye_seen.png");
}

TEST_F(NeighbourHudInLevel, HisAlertIsCaptionedAtTheBottom) {
    EXPECT_FALSE(active("HUD/Captions/Panel"));
    level.engine.service<Captions>().voice("audio/neighbour_alert.wav", 1.0f);
    EXPECT_TRUE(active("HUD/Captions/Panel"));
    EXPECT_EQ(text("HUD/Captions/Panel/Text"), "Hey! Who's there?");
    // The clip lasts 1.0 s, but short captions are held longer than that, so the wait goes beyond
    // 1.5 s.
    level.seconds(1.6);
    EXPECT_FALSE(active("HUD/Captions/Panel"));
}

TEST_F(NeighbourHudInLevel, TheGameOverPopupSaysHowHeFoundThePlayer) {
    level.seconds(2.0);
    AI& ai = neighbour();
    ai.stopAllRoutines();
    const Node& him = ai.node();
    // Places the player 1.5 m straight ahead of him, so that the grab has someone in front of it
    // to hit.
    level.player().node().setPosition(him.position() + him.forward() * 1.5f);
    level.seconds(0.5);
    // The stored position is the kitchen's point from the room test, while the player now stands
    // wherever the neighbour is. The line must still say the kitchen, and 7.3 m becomes 7.
    ai.lastDetection = {
        .sense = Detection::Sense::Saw, .distance = 7.3f, .playerPosition = {5.5f, 0.0f, 3.0f}};
    ai.target = ai.playerTransform;
    ai.targetEyeHeight = ai.playerAimHeight();
    ai.lastVisibleTargetPosition = ai.playerAimPoint();
    ASSERT_TRUE(ai.NPCAttackComponent->Fire());
    // Gives the popup time to open, as it need not be up at the moment of the hit.
    level.seconds(1.1);
    ASSERT_TRUE(active("HUD/PopupGameOver"));
    EXPECT_TRUE(active("HUD/PopupGameOver/Panel/Reason"));
    EXPECT_EQ(text("HUD/PopupGameOver/Panel/Reason"), "He saw you in the kitchen from 7 m");
    EXPECT_FALSE(text("HUD/PopupGameOver/Panel/Message").empty()) << "beside the hint";
}

} // namespace
} // namespace qf
