// The catch camera's flight: steps of distance / 40 × Speed per frame, looking at its target.
#include "tasks/GameoverCameraAnim.h"
#include "platform/core/Scheduler.h"
#include "support/EngineFixture.h"

namespace qf {
namespace {

// Flies a camera from a start point to an end point and checks its position frame by frame. The
// camera() helper builds the scene with the camera object switched off; a test then switches it
// on, which starts the flight and takes its first step at once. The scheduler's running count
// tells whether the flight is still going.
class GameoverCameraAnimTest : public test::EngineTest {
protected:
    GameoverCameraAnim& camera(float distance, float speed) {
        SceneObject& start = make("Start");
        SceneObject& end = make("End");
        end.node().setLocalPosition({distance, 0.0f, 0.0f});
        SceneObject& target = make("Target");
        target.node().setLocalPosition({4.0f, 0.0f, 10.0f});
        cameraObject = &make("Camera");
        // Switched off before the component is added, so the flight cannot begin until the points,
        // speed and target are set and the level is installed.
        cameraObject->setActive(false);
        auto& anim = cameraObject->addComponent<GameoverCameraAnim>();
        anim.startPoint = &start;
        anim.endPoint = &end;
        anim.Speed = speed;
        anim.lookAtObject = &target.node();
        install();
        return anim;
    }
    // Start lies at the origin and End on the x axis, so x alone gives the progress.
    float x() const { return cameraObject->node().position().x; }
    SceneObject* cameraObject = nullptr;
};

// The step is 8 / 40 × 2 = 0.4 of the way, so x goes 3.2, 6.4 and then 8.
TEST_F(GameoverCameraAnimTest, FlightOfEightUnitsAtSpeedTwoTakesStepsOfPointFour) {
    camera(8.0f, 2.0f);
    cameraObject->setActive(true);
    EXPECT_NEAR(x(), 3.2f, 1e-4f) << "the first step runs as the camera switches on";
    frames(1);
    EXPECT_NEAR(x(), 6.4f, 1e-4f);
    frames(1);
    EXPECT_NEAR(x(), 8.0f, 1e-4f) << "t reaches 1.2, capped at 1";
    frames(5);
    EXPECT_NEAR(x(), 8.0f, 1e-4f);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    glm::vec3 toTarget = glm::normalize(glm::vec3(4.0f, 0.0f, 10.0f) - cameraObject->node().position());
    // A dot product above 0.999 means the view is within about 2.6 degrees of the target.
    EXPECT_GT(glm::dot(cameraObject->node().forward(), toTarget), 0.999f);
    for (const char* line : {"distance  :  8", "updatedDistance:  0.2", "Final Speed:  0.4"}) {
        EXPECT_TRUE(engine.log().contains(LogLevel::Debug, line)) << line;
    }
}

// With a step of 0 the flight gets no nearer its end and keeps running until the object is
// switched off.
TEST_F(GameoverCameraAnimTest, ZeroStepHoldsTheCameraAtTheStartWhileActive) {
    camera(8.0f, 0.0f);
    cameraObject->setActive(true);
    frames(30);
    EXPECT_NEAR(x(), 0.0f, 1e-6f);
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
    cameraObject->setActive(false);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(GameoverCameraAnimTest, EachActivationFliesAgainAndTimeScaleZeroHoldsIt) {
    camera(8.0f, 1.0f); // steps of 0.2
    cameraObject->setActive(true);
    engine.clock().setTimeScale(0.0);
    frames(10);
    // Only the step taken on activation counts: 0.2 × 8 = 1.6.
    EXPECT_NEAR(x(), 1.6f, 1e-4f);
    engine.clock().setTimeScale(1.0);
    frames(10);
    EXPECT_NEAR(x(), 8.0f, 1e-4f);
    cameraObject->setActive(false);
    cameraObject->setActive(true);
    // Back at the first step, so the flight restarted from the start point rather than staying at
    // the end.
    EXPECT_NEAR(x(), 1.6f, 1e-4f);
}

} // namespace
} // namespace qf
