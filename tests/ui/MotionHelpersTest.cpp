/*
 * Checks the small motion components and the drag-threshold helper by stepping time and reading
 * values off the object. The fixture keeps its popup inactive while a test adds and sets up a
 * component; showing it then starts the motion, so start values must be in place before that.
 * Expected values are taken partway through and at the end of each motion. The drag tests cover
 * first the rounding by itself and then its effect on the event system.
 */
#include "platform/services/AppServices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"
#include "ui/SimpleFade.h"
#include "ui/SimpleMove.h"
#include "ui/SimpleRotate.h"
#include "ui/SimpleScale.h"
#include "ui/uiSCrollerAdjustment.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

class MotionTest : public EngineTest {
protected:
    MotionTest() {
        install();
        popup = &engine.createObject("Popup");
        rect = &popup->addComponent<UiRect>();
        // Hidden before any motion component is added, so nothing starts until a test calls
        // show().
        popup->setActive(false);
    }
    void show() { popup->setActive(true); }
    void hide() { popup->setActive(false); }
    // This angle comes from an arcsine and stays within -90 to 90 degrees, so a swing past 90
    // reads as less: 100 degrees gives 80.
    float yaw() const { return glm::degrees(glm::eulerAngles(popup->node().rotation()).y); }

    SceneObject* popup = nullptr;
    UiRect* rect = nullptr;
};

TEST_F(MotionTest, AFadeWithDefaultsGoesFromClearToOpaqueInTwoSecondsEvenWhilePaused) {
    auto& group = popup->addComponent<CanvasGroup>();
    popup->addComponent<SimpleFade>();
    // With scaled time stopped, the fade can only advance on unscaled time.
    engine.clock().setTimeScale(0.0); // the pause popup fades in too
    show();
    frames(1);
    EXPECT_LT(group.alpha, 0.05f);
    seconds(1.0);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(MotionTest, AMoveWaitsAsLongAsItSlidesAndHidingPutsItBackAtOnce) {
    // Placed before showing, because the component takes its start position from here at that
    // moment.
    rect->anchoredPosition = {-400, 0};
    auto& move = popup->addComponent<SimpleMove>();
    move.time = 1.0f;
    move.finalPosition = {0, 0, 0};
    show();
    EXPECT_EQ(move.startPosition, glm::vec3(-400, 0, 0));
    seconds(1.0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -400.0f); // the delay equals the duration
    // At 1.5 s the 1 s delay is over and half of the 1 s slide is done, so x is halfway from -400
    // to 0.
    seconds(0.5);
    EXPECT_NEAR(rect->anchoredPosition.x, -200.0f, 8.0f);
    hide();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -400.0f);
    seconds(1.0); // the slide cut short does not carry on while hidden
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -400.0f);
    show();
    seconds(1.5);
    EXPECT_NEAR(rect->anchoredPosition.x, -200.0f, 8.0f); // slides again from the start
    // 1.5 + 0.6 = 2.1 s after the second showing, just past the end of delay and slide at 2 s.
    seconds(0.6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);
}

TEST_F(MotionTest, ARotationWithDefaultsSwingsToNinetyAndBackEachWayInTwoSeconds) {
    auto& rotate = popup->addComponent<SimpleRotate>();
    show();
    // No panel was assigned, so the component has taken its own object.
    EXPECT_EQ(rotate.Panel.get(), popup);
    // A fifth of the 2 s swing. Linear motion would have reached only 18 degrees.
    seconds(0.4);
    EXPECT_GT(yaw(), 45.0f); // elastic ease-out: most of the way early
    seconds(1.6);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);
    seconds(2.0);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    seconds(2.0);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);
}

TEST_F(MotionTest, AScalePulsesBetweenTheScaleAtShowTimeAndItsFinalSize) {
    auto& scale = popup->addComponent<SimpleScale>();
    scale.finalSize = {1.2f, 1.2f, 1.0f};
    scale.time = 0.5f;
    // This scale, and not 1, is the low end of the pulse, as it is the one in force when the popup
    // is shown.
    popup->node().setLocalScale({0.8f, 0.8f, 1.0f});
    show();
    seconds(0.5);
    EXPECT_FLOAT_EQ(popup->node().localScale().x, 1.2f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(popup->node().localScale().x, 0.8f);
    // At 1.25 s the third half-second leg is half done: midway between 0.8 and 1.2 is 1.0.
    seconds(0.25);
    EXPECT_NEAR(popup->node().localScale().x, 1.0f, 0.02f);
}

TEST(PixelDrag, FollowsTheDensityRoundedToNearestWithTiesToEven) {
    struct Case {
        float dpi;
        int drag;
    };
    // The threshold is 8 x dpi / 100. So 160 gives 12.8 and rounds to 13, while the ties 12.5,
    // 13.5 and 3.5 go to the even 12, 14 and 4.
    const Case cases[] = {{100, 8},      {160, 13}, {320, 26}, {156.25f, 12},
                          {168.75f, 14}, {0, 0},    {50, 4},   {43.75f, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(uiSCrollerAdjustment::pixelDragFor(8.0f, 100, c.dpi), c.drag) << c.dpi << " dpi";
}

TEST_F(MotionTest, TheDragHelperSetsTheEventSystemsThresholdOrWarnsWithoutOne) {
    SceneObject& events = engine.createObject("EventSystem");
    auto& stand = events.addComponent<UiEventSystem>();
    engine.app().setScreenDpi(320.0f);
    SceneObject& list = engine.createObject("List");
    // Inactive until the event system is assigned; otherwise the helper would wake without one.
    list.setActive(false);
    auto& helper = list.addComponent<uiSCrollerAdjustment>();
    helper.eventSystem = &stand;
    list.setActive(true); // created: runOnAwake applies the screen's density
    // 8 x 320 / 100 = 25.6, rounded to 26, and passed on from the component to the engine's event
    // service.
    EXPECT_EQ(engine.service<EventSystem>().dragThreshold, 26);
    helper.UpdatePixelDrag(156.25f);
    EXPECT_EQ(stand.pixelDragThreshold(), 12);

    helper.eventSystem = nullptr;
    helper.UpdatePixelDrag(100.0f);
    EXPECT_TRUE(engine.log().contains(
        LogLevel::Warning, "Trying to set pixel drag for adapting to screen dpi, but there is no event "
                           "system assigned to the script"));
    // A density of 100 would have given 8, so the 12 shows that the old threshold was left alone.
    EXPECT_EQ(stand.pixelDragThreshold(), 12);
}

} // namespace
} // namespace qf::test
