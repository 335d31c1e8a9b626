#include "camera/CameraRigFixture.h"
#include "platform/animation/AnimatorFixture.h"

namespace qf::test {

// The camera's animation controller is a real Animator: its one-shot camera clip resets the
// animated angles once it has run out.
TEST(CameraAnimationSourceTest, TheCameraTakesItsAnimatorAndZeroesTheAnglesWhenTheClipRunsOut) {
    CameraRig rig;
    auto& animator = rig.cameraObject->addComponent<Animator>();
    animator.setController(controllerFrom(R"({
      "layers": [{"states": [{"name": "Recoil", "length": 1, "loop": false}]}]
    })"));
    rig.install();
    rig.seconds(1.5);
    EXPECT_EQ(rig.camera->AnimatorComponent.get(), &animator);

    animator.play("Recoil");
    animator.advance(0.5f);
    rig.camera->CameraAnglesAnim = {1.0f, 2.0f, 3.0f};
    rig.frames(1);
    EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(1.0f, 2.0f, 3.0f));
    animator.advance(0.5f);
    rig.frames(1);
    EXPECT_EQ(rig.camera->CameraAnglesAnim, glm::vec3(0.0f));
}

} // namespace qf::test
