// The brick in the game's own level: thrown flush against its walls and its pane, from third
// person, along its lawns and streets, and out of it altogether.
#include "tasks/GameplayFixture.h"

#include "camera/CameraControl.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/PlayerBodyController.h"

#include <glm/geometric.hpp>

#include <optional>
#include <string>

namespace qf {
namespace {

using test::GameplayLevel;

constexpr const char* kPane = "House/GroundFloor/Kitchen/BackDoor/GlassPane";
constexpr float kBrickRadius = 0.128f; ///< half the brick's diagonal: it fits this sphere however turned

BreakableObject& pane(GameplayLevel& level) {
    return *level.at(kPane).component<BreakableObject>();
}

/// Metres from a wall's face toward the thrower (negative: into the wall or beyond it).
float inFront(glm::vec3 at, glm::vec3 face, glm::vec3 towardThrower) {
    return glm::dot(at - face, towardThrower);
}

struct WallCase {
    const char* name;
    glm::vec3 feet;         ///< where the thrower stands, flush against the wall
    float yaw;              ///< degrees right of north: facing the wall
    glm::vec3 face;         ///< a point of the wall's face on the thrower's side
    glm::vec3 towardPlayer; ///< the face's normal
    bool glass;             ///< the wall is the pane, which may break instead
};

TEST(LevelItemsTest, ABrickThrownFlushAgainstAWallNeverStartsInsideItOrEndsBeyondIt) {
    const WallCase cases[] = {
        {"the kitchen's back wall, from the garden",
         {7.0f, 0.0f, 6.45f},
         180.0f,
         {7.0f, 0.0f, 6.1f},
         {0, 0, 1},
         false},
        {"the dining room's east wall, from the side garden",
         {8.95f, 0.0f, -3.0f},
         -90.0f,
         {8.6f, 0.0f, -3.0f},
         {1, 0, 0},
         false},
        {"the glass back door, from the garden",
         {5.5f, 0.0f, 6.4f},
         180.0f,
         {5.5f, 0.0f, 6.05f},
         {0, 0, 1},
         true},
        {"the kitchen's back wall, from the kitchen",
         {7.0f, 0.0f, 5.55f},
         0.0f,
         {7.0f, 0.0f, 5.9f},
         {0, 0, -1},
         false},
    };
    for (const WallCase& c : cases) {
        for (bool pushing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pushing ? ", walking into it as he throws" : ""));
            GameplayLevel level;
            level.takeTheBrick();
            level.standAt(c.feet, c.yaw);
            level.walk(1.0f, 0.3); // into the wall: the body stops at it
            const glm::vec3 held = level.brick().node().position();
            EXPECT_GT(inFront(held, c.face, c.towardPlayer), kBrickRadius) << "the held brick hangs clear";
            if (pushing) level.engine.input().setAxis("Vertical", 1.0f);
            level.throwHeld();
            level.seconds(3.0);
            level.engine.input().setAxis("Vertical", 0.0f);
            const bool broke = c.glass && pane(level).broken;
            if (!broke) {
                EXPECT_GT(inFront(level.brick().node().position(), c.face, c.towardPlayer), 0.0f)
                    << "the brick stays on the thrower's side";
            }
            if (!c.glass) {
                EXPECT_FALSE(pane(level).broken);
            }
        }
    }
}

TEST(LevelItemsTest, AFullChargeBreaksThePaneFromFirstAndThirdPersonAlike) {
    for (bool thirdPerson : {false, true}) {
        SCOPED_TRACE(thirdPerson ? "third person" : "first person");
        GameplayLevel level;
        level.sendNeighbourAway(); // his route passes the back door
        level.takeTheBrick();
        // 4.5 m from the pane, facing it, as the walkthrough throws.
        level.standAt({4.85f, 0.0f, 10.5f}, 180.0f);
        if (thirdPerson) {
            level.press("Toggle View");
            level.seconds(2.0);
            auto* camera = level.at("Player/CameraRig/MainCamera").component<CameraControl>();
            ASSERT_TRUE(camera->thirdPersonActive);
            const glm::vec3 eye = level.player().node().position() + glm::vec3(0.0f, 1.6f, 0.0f);
            EXPECT_GT(glm::length(camera->node().position() - eye), 3.0f) << "the camera orbits behind";
            EXPECT_LT(glm::length(level.brick().node().position() - eye), 0.75f) << "the brick stays in hand";
        }
        level.throwHeld();
        level.seconds(1.5);
        EXPECT_TRUE(pane(level).broken);
    }
}

TEST(LevelItemsTest, LettingGoOfTheBrickMarksTheBodysDropTimeForTheNeighboursHearing) {
    GameplayLevel level;
    level.takeTheBrick();
    level.standAt({-15.0f, 0.0f, -10.0f}, 90.0f);
    auto& body = *level.player().component<PlayerBodyController>();
    level.seconds(3.0);
    ASSERT_LT(body.dropTime, level.engine.clock().time() - 2.5) << "standing still since the level started";
    level.throwHeld();
    EXPECT_NEAR(body.dropTime, level.engine.clock().time(), 1.0 / 60.0 + 1e-4);
}

TEST(LevelItemsTest, AFullChargeAcrossTheLawnComesToRestNearWhereItLands) {
    GameplayLevel level;
    level.takeTheBrick();
    level.standAt({-15.0f, 0.0f, -10.0f}, 90.0f); // east across the front garden
    level.throwHeld();
    std::optional<glm::vec3> landed;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        level.frames(1);
        const glm::vec3 at = level.brick().node().position();
        if (!landed && at.y < 0.2f) landed = at;
    }
    ASSERT_TRUE(landed.has_value());
    const glm::vec3 rest = level.brick().node().position();
    EXPECT_GT(landed->x + 15.0f, 3.5f) << "a full charge flies its length";
    EXPECT_LT(glm::length(rest - *landed), 2.0f) << "landed at x " << landed->x << ", rests at x " << rest.x;
    EXPECT_LT(level.brickBody().speed(), 0.05f);
}

TEST(LevelItemsTest, TheLevelsEdgesHoldThePlayerAndAThrownBrick) {
    GameplayLevel level;
    // Backward from the start point (0, 0, -17) for 2 s: 6 m south, past the street's edge at -20.
    level.walk(-1.0f, 2.0);
    glm::vec3 feet = level.player().node().position();
    EXPECT_GT(feet.z, -20.0f);
    EXPECT_NEAR(feet.y, 0.0f, 0.05f) << "still on the street";

    // A full charge west along the street from x -12 would slide over the edge at x -20.
    level.takeTheBrick();
    level.standAt({-12.0f, 0.0f, -17.0f}, -90.0f);
    level.throwHeld();
    level.seconds(6.0);
    const glm::vec3 brick = level.brick().node().position();
    EXPECT_GT(brick.x, -20.0f);
    EXPECT_GT(brick.y, -0.5f) << "on the street";
}

TEST(LevelItemsTest, WhatFallsOutOfTheLevelComesBack) {
    GameplayLevel level;
    const glm::vec3 shelf = level.brick().node().position();
    level.takeTheBrick();
    level.throwHeld();
    level.frames(2);
    level.brick().node().setPosition({30.0f, -12.0f, 0.0f});
    level.player().node().setPosition({-30.0f, -11.0f, 5.0f});
    level.frames(2);
    const glm::vec3 feet = level.player().node().position();
    EXPECT_NEAR(feet.z, -17.0f, 0.01f) << "at a start point on the street";
    EXPECT_NEAR(feet.y, 0.0f, 0.01f);
    EXPECT_LT(glm::length(level.brick().node().position() - shelf), 0.01f) << "back on the shed's shelf";
    EXPECT_TRUE(level.engine.log().contains(LogLevel::Debug, "fall-out: the player fell out of the level"));
    level.seconds(1.0);
    EXPECT_LT(glm::length(level.brick().node().position() - shelf), 0.05f) << "and stays there";
}

} // namespace
} // namespace qf
