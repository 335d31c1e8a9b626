#include "camera/CameraRigFixture.h"
#include "platform/animation/AnimatorFixture.h"

namespace qf::test {

// The camera's animation controller is a real Animator: its one-shot camera clip drives the
// animated angles, and the camera zeroes them once the clip has run out.
TEST(CameraAnimationSourceTest, ACameraClipDrivesTheAnglesAndTheCameraZeroesThemWhenItRunsOut) {
    CameraRig rig;
    auto& animator = rig.cameraObject->addComponent<Animator>();
    animator.setController(controllerFrom(R"({
      "parameters": [{"name": "Kick", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "Still"},
        {"name": "Kick", "length": 1, "loop": false,
         "fields": {"CameraControl.CameraAnglesAnim": [{"keys": [[0, 0], [1, 10]]}, 2, 0]}}],
        "transitions": [{"from": "any", "to": "Kick", "when": [{"param": "Kick"}]}]}]
    })"));
    rig.install();
    rig.seconds(1.5);
    EXPECT_EQ(rig.camera->AnimatorComponent.get(), &animator);
    EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(0.0f));

    animator.setTrigger("Kick");
    rig.frames(31); // enters on the first frame, then half a second of the clip
    EXPECT_NEAR(animator.currentStateTime(0), 0.5f, 1e-4f);
    EXPECT_NEAR(rig.camera->CameraAnglesAnim.x, 5.0f, 1e-3f); // eased keys: half-way at the middle
    EXPECT_NEAR(rig.camera->CameraAnglesAnim.y, 2.0f, 1e-5f);
    rig.frames(30);
    EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(0.0f)); // past 0.99: the camera's reset wins
}

TEST_F(AnimatorTest, AFieldItCannotDriveIsReportedOnce) {
    animator->setController(controllerFrom(R"({
      "layers": [{"states": [{"name": "A", "fields": {"Nope.value": 1}}]}]
    })"));
    step(3);
    std::size_t reports = 0;
    for (const LogLine& line : engine.log().lines())
        if (line.text.find("Nope.value drives no field of a component beside it") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1u);
}

} // namespace qf::test
