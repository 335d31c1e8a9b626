// The gamepad's layout: what each button does in play and in menus, and how sticks and triggers
// read.
#include "app/frontend/GamepadMapping.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using Action = HudActions::Action;

// Whole commands are compared, so a field left out of a row must also be unset in the result. An
// empty pair of braces means the button does nothing in that mode.
TEST(GamepadMappingTest, ButtonsInPlayAndInMenus) {
    struct Case {
        PadButton button;
        PadCommand play, menu;
    };
    const Case cases[] = {
        {PadButton::South, {.input = "Jump"}, {.menuPress = true}},
        {PadButton::East, {.input = "Crouch"}, {.hud = Action::Back}},
        {PadButton::West, {.input = "Use", .hud = Action::Pickup}, {}},
        {PadButton::North, {.hud = Action::Shuffle}, {}},
        {PadButton::Start, {.hud = Action::Back}, {.hud = Action::Back}},
        {PadButton::Back, {.hud = Action::TaskList}, {.hud = Action::TaskList}},
        {PadButton::LeftShoulder, {.input = "Toggle View"}, {}},
        {PadButton::RightShoulder, {.input = "Fire"}, {}},
        {PadButton::LeftStick, {.input = "Sprint"}, {}},
        {PadButton::RightStick, {.input = "Melee"}, {}},
        {PadButton::DpadUp, {}, {.menuMove = MenuMove::Up}},
        {PadButton::DpadDown, {.input = "Prone"}, {.menuMove = MenuMove::Down}},
        {PadButton::DpadLeft, {.input = "LeanLeft"}, {.menuMove = MenuMove::Left}},
        {PadButton::DpadRight, {.input = "LeanRight"}, {.menuMove = MenuMove::Right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        EXPECT_EQ(padButtonCommand(c.button, false), c.play);
        EXPECT_EQ(padButtonCommand(c.button, true), c.menu);
    }
}

// The raw vertical axis grows as the stick is pulled back, so both readings flip its sign. The
// same axes object is used throughout, which is why an axis is set back to 0 before another is
// measured alone.
TEST(GamepadMappingTest, SticksHaveADeadZoneAndReadForwardAndUpAsPositive) {
    GamepadAxes axes;
    axes.set(PadAxis::LeftX, 7000); // inside the dead zone
    EXPECT_EQ(axes.move(), glm::vec2(0.0f));
    EXPECT_FALSE(axes.sticksPushed());
    axes.set(PadAxis::LeftX, 0);
    axes.set(PadAxis::LeftY, -32768); // pushed away: forward
    EXPECT_NEAR(axes.move().y, 1.0f, 1e-5f);
    EXPECT_TRUE(axes.sticksPushed());
    axes.set(PadAxis::LeftY, 0);
    // Halfway past the dead zone is half a walk; the look goes as the push squared.
    const auto half = static_cast<std::int16_t>(32767 * (GamepadAxes::stickDeadZone + 1.0f) / 2.0f);
    axes.set(PadAxis::LeftX, half);
    EXPECT_NEAR(axes.move().x, 0.5f, 1e-3f);
    axes.set(PadAxis::RightX, half);
    axes.set(PadAxis::RightY, 32767); // pulled back: looks down
    EXPECT_GT(axes.lookRate().x, 0.0f);
    EXPECT_LT(axes.lookRate().y, 0.0f);
    axes.set(PadAxis::RightY, 0);
    // Half a push squared is a quarter of the full look speed. RightY is back at 0, so only the
    // sideways push counts.
    EXPECT_NEAR(axes.lookRate().x, 0.25f * GamepadAxes::lookDegreesPerSecond, 0.5f);
}

// The answer depends on what came before: 12000 still holds after 17000, but 15000 does not after
// the release at 9000. The gap between the two limits keeps a trigger resting near one of them
// from flickering. The order of the presses is therefore part of the test.
TEST(GamepadMappingTest, TriggersHoldPastHalfAndLetGoBelowAThird) {
    GamepadAxes axes;
    const std::pair<std::int16_t, bool> presses[] = {{10000, false}, {17000, true},  {12000, true},
                                                     {9000, false},  {15000, false}, {32767, true},
                                                     {0, false}};
    for (const auto& [value, held] : presses) {
        axes.set(PadAxis::RightTrigger, value);
        EXPECT_EQ(axes.throwHeld(), held) << value;
    }
    // The right trigger was left at 0, so this shows that the left one aims without also throwing.
    axes.set(PadAxis::LeftTrigger, 32767);
    EXPECT_TRUE(axes.aimHeld());
    EXPECT_FALSE(axes.throwHeld());
}

} // namespace
} // namespace qf
