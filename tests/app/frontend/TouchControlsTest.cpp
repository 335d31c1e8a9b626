#include "app/frontend/TouchControls.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

const glm::vec2 canvas{1280, 720};

TEST(TouchControlsTest, AFingerOnTheLeftHoldsTheStickCentredWhereItLanded) {
    TouchControls touch;
    EXPECT_FALSE(touch.used());
    EXPECT_EQ(touch.fingerDown(1, {200, 200}, canvas), TouchControls::Role::Stick);
    EXPECT_TRUE(touch.used());
    EXPECT_EQ(touch.move(), glm::vec2(0.0f));
    struct Case {
        glm::vec2 to;
        glm::vec2 move;
    };
    const Case cases[] = {
        {{245, 200}, {0.5f, 0.0f}},  // half a radius to the right
        {{200, 110}, {0.0f, -1.0f}}, // a full push back
        {{200, 500}, {0.0f, 1.0f}},  // beyond the radius: still full
        {{290, 290}, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        touch.fingerMove(1, c.to);
        EXPECT_NEAR(touch.move().x, c.move.x, 1e-5f);
        EXPECT_NEAR(touch.move().y, c.move.y, 1e-5f);
    }
    EXPECT_EQ(touch.stickCentre(), glm::vec2(200, 200));
    // A second finger on the left while the stick is held looks instead.
    EXPECT_EQ(touch.fingerDown(2, {100, 100}, canvas), TouchControls::Role::Look);
    touch.fingerUp(1);
    EXPECT_EQ(touch.move(), glm::vec2(0.0f));
    EXPECT_EQ(touch.stickCentre(), touch.stickRest);
}

TEST(TouchControlsTest, LookFingersTurnByTheirTravelTimesTheSensitivity) {
    TouchControls touch;
    touch.lookSensitivity = 2.0f;
    EXPECT_EQ(touch.fingerDown(7, {900, 300}, canvas), TouchControls::Role::Look);
    touch.fingerMove(7, {910, 300});
    touch.fingerMove(7, {920, 296});
    glm::vec2 look = touch.takeLook();
    EXPECT_NEAR(look.x, 20.0f * touch.lookDegreesPerPixel * 2.0f, 1e-5f);
    EXPECT_NEAR(look.y, -4.0f * touch.lookDegreesPerPixel * 2.0f, 1e-5f);
    EXPECT_EQ(touch.takeLook(), glm::vec2(0.0f)); // taken once
    touch.fingerUp(7);
    touch.fingerMove(7, {1000, 300}); // a lifted finger turns nothing
    EXPECT_EQ(touch.takeLook(), glm::vec2(0.0f));
}

} // namespace
} // namespace qf
