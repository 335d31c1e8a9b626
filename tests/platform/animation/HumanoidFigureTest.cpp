/*
 * Builds humanoid figures in real scenes and checks their joints, colours and movement. A test
 * puts components into a container, and installing it builds the limbs and loads the controller;
 * joints are looked up after that. The animation tests then call advance on the Animator
 * themselves and read the joint transforms it has written. They depend on the loop lengths and
 * fades in the shipped humanoid controller.
 */
#include "platform/animation/HumanoidFigure.h"
#include "platform/animation/AnimatorFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "support/AllocationCounter.h"

#include <glm/gtc/quaternion.hpp>

namespace qf::test {

namespace {

// Returns the size of the turn from a to b in degrees, without its direction.
float turnBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

} // namespace

// The joints are looked up by name on the component, and a side is marked by the suffix ".L" or
// ".R".
TEST(HumanoidFigureBuildTest, ItBuildsEveryJointWithItsPartsAtTheGivenHeight) {
    Engine engine({.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false});
    registerAnimationComponents(engine.types());
    registerRenderComponents(engine.types());
    auto root = engine.makeContainer("scene");
    SceneObject& tall = engine.createObject("Tall", root.get());
    // The height is set before the scene is installed, because the joints are built to that size
    // during installation.
    tall.addComponent<HumanoidFigure>().height = 2.0f;
    engine.installScene(std::move(root));

    auto& figure = *tall.component<HumanoidFigure>();
    for (const char* name : {"Hips", "Spine", "Head", "UpperArm.L", "LowerArm.R", "Hand.L", "UpperLeg.R",
                             "LowerLeg.L", "Foot.R"}) {
        SCOPED_TRACE(name);
        SceneObject* j = figure.joint(name);
        ASSERT_NE(j, nullptr);
        EXPECT_NE(j->component<MeshRenderer>(), nullptr);
    }
    // Mirrored sides, hips at 0.98 of 1.85 m scaled to 2 m, clothes and skin apart.
    EXPECT_FLOAT_EQ(figure.joint("UpperLeg.L")->node().position().x,
                    -figure.joint("UpperLeg.R")->node().position().x);
    EXPECT_NEAR(figure.joint("Hips")->node().position().y, 0.98f * 2.0f / 1.85f, 1e-4f);
    EXPECT_EQ(figure.joint("Hand.L")->component<MeshRenderer>()->colour, figure.skinColour);
    EXPECT_EQ(figure.joint("LowerArm.L")->component<MeshRenderer>()->colour, figure.shirtColour);

    // The parts already exist, so the new colour has to reach them through onFieldsChanged without
    // a new build.
    figure.shirtColour = rgb(0x112233);
    figure.onFieldsChanged();
    EXPECT_EQ(figure.joint("UpperArm.R")->component<MeshRenderer>()->colour, rgb(0x112233));
}

TEST(HumanoidFigureBuildTest, ACopyOfABuiltFigureKeepsItsLimbs) {
    Engine engine({.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false});
    registerAnimationComponents(engine.types());
    registerRenderComponents(engine.types());
    auto root = engine.makeContainer("scene");
    SceneObject& one = engine.createObject("One", root.get());
    one.addComponent<HumanoidFigure>();
    engine.installScene(std::move(root));
    // The original already has its Hips subtree, and the copy brings that along. The copied
    // component has to take it over; building again would leave two sets of limbs.
    SceneObject& copy = engine.instantiate(one);
    EXPECT_EQ(copy.children().size(), 1u); // one Hips, not two
}

TEST(HumanoidFigureBuildTest, TheHumanoidControllerSwingsTheLimbsOfTheWalk) {
    Engine engine({.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false});
    registerAnimationComponents(engine.types());
    registerRenderComponents(engine.types());
    auto root = engine.makeContainer("scene");
    SceneObject& walker = engine.createObject("Walker", root.get());
    auto& animator = walker.addComponent<Animator>();
    animator.controller.path = "animation/humanoid.json";
    // Starts with AnimState at 1, so the first advances lead into Walk without a call to
    // setInteger.
    animator.startValues = {{"AnimState", 1}};
    auto& figure = walker.addComponent<HumanoidFigure>();
    engine.installScene(std::move(root));
    SceneObject& thigh = *figure.joint("UpperLeg.L");
    SceneObject& shin = *figure.joint("LowerLeg.L");
    // Taken before the first advance, so it is the position the walk is compared with.
    const glm::vec3 hipsAtRest = figure.joint("Hips")->node().localPosition();

    animator.advance(0.3f); // into the walk, and through its fade
    animator.advance(0.3f);
    // The comparisons below hold for Walk alone, so the test stops if another state is playing.
    ASSERT_EQ(animator.currentStateName(), "Walk");
    const float footAt = animator.currentStateTime(0);
    const glm::quat thighThen = thigh.node().localRotation();
    const glm::quat shinThen = shin.node().localRotation();
    // 0.55 s adds 0.5 to the state's time, as a loop of the walk lasts 1.1 s. That time counts on
    // across loops, so the difference below holds even if a loop ends in between.
    animator.advance(0.55f); // half a stride on: the other leg leads
    EXPECT_NEAR(animator.currentStateTime(0) - footAt, 0.5f, 1e-4f);
    EXPECT_GT(turnBetween(thighThen, thigh.node().localRotation()), 25.0f);
    EXPECT_GT(turnBetween(shinThen, shin.node().localRotation()), 10.0f);
    EXPECT_NE(figure.joint("Hips")->node().localPosition(), hipsAtRest); // the walk bobs

    // The mirrored leg is where the first one was half a stride ago.
    const glm::quat otherThigh = figure.joint("UpperLeg.R")->node().localRotation();
    // The legs follow the same curve half a loop apart, so the right thigh now should match the
    // left one from before the last advance.
    EXPECT_LT(turnBetween(thighThen, otherThigh), 0.5f);

    // Walking on, and fading between walk and run, allocates nothing.
    test::CountAllocations counting;
    // Counting began after the walk was entered and its joints had been posed, so first-time setup
    // is left out. AnimState becomes 2 at frames 30 and 90 and 1 at frames 60 and 120, so the loop
    // covers fades in both directions.
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame % 30 == 0) animator.setInteger("AnimState", frame % 60 == 0 ? 1 : 2);
        animator.advance(1.0f / 60.0f);
    }
    EXPECT_EQ(counting.count(), 0u);
}

// Over a loop of each locomotion state the lower foot stays on the ground: its ankle (0.08 m up
// at rest) never sinks into the lawn nor floats above it.
TEST(HumanoidFigureBuildTest, TheFeetKeepToTheGroundInEveryLocomotionState) {
    // Uses the built figure with the shipped controller, since the ankle height comes from limb
    // lengths and pose angles together.
    Engine engine({.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false});
    registerAnimationComponents(engine.types());
    registerRenderComponents(engine.types());
    auto root = engine.makeContainer("scene");
    SceneObject& person = engine.createObject("Person", root.get());
    auto& animator = person.addComponent<Animator>();
    animator.controller.path = "animation/humanoid.json";
    auto& figure = person.addComponent<HumanoidFigure>();
    engine.installScene(std::move(root));
    const SceneObject& left = *figure.joint("Foot.L");
    const SceneObject& right = *figure.joint("Foot.R");

    struct Case {
        const char* state;
        int animState;
        bool crouched;
        float highest; ///< the lower ankle's highest point over the loop
    };
    // The cases run on one animator without a reset, so each state is entered from the one before
    // it. The limits allow the lower ankle some rise above its 0.08 m at rest, for example 0.03 m
    // in Walk.
    for (const Case& c :
         {Case{"Idle", 0, false, 0.1f}, Case{"Walk", 1, false, 0.11f}, Case{"Run", 2, false, 0.13f},
          Case{"CrouchIdle", 0, true, 0.1f}, Case{"CrouchWalk", 1, true, 0.14f}}) {
        SCOPED_TRACE(c.state);
        animator.setInteger("AnimState", c.animState);
        animator.setBool("Crouched", c.crouched);
        // The first advance takes the transition, and the time it passes does not count towards
        // the new state's fade. The second one runs the fade out, so the samples below hold no
        // trace of the previous state.
        animator.advance(1.0f); // in
        animator.advance(0.5f); // past the fade
        ASSERT_EQ(animator.currentStateName(), c.state);
        // Both start values lie far outside the ankle's range, so the first sample replaces them.
        float lowest = 10.0f;
        float highestLow = -10.0f;
        // 100 steps of 0.04 s cover 4 s. For the 1.1 s walk that is more than three loops with
        // about 27 samples in each.
        for (int i = 0; i < 100; ++i) {
            animator.advance(0.04f);
            // The lower of the two ankles is the one that should be on the ground; the raised foot
            // may be at any height.
            const float low = std::min(left.node().position().y, right.node().position().y);
            lowest = std::min(lowest, low);
            highestLow = std::max(highestLow, low);
        }
        EXPECT_GT(lowest, 0.02f);
        EXPECT_LT(highestLow, c.highest);
    }
}

} // namespace qf::test
