/*
 * Drives an Animator through its public calls and checks which state it lands in, how far that
 * state has run, how the joints are posed and what is logged. The fixture-based tests parse a
 * controller from JSON text, hand it over with setController, set parameters and then advance by
 * fixed frames, since parameter changes take effect on the next advance. Calling setController
 * again restarts at the default state with default parameters, which several tests use to begin
 * afresh. The last two tests build an engine of their own and go through a controller file on disk
 * instead.
 */
#include "platform/animation/AnimatorFixture.h"

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <fstream>

namespace qf::test {

namespace {

// Idle loops; "Speed" and "Level" move it between states; "Hit" plays a one-shot that returns by
// exit time; "Wave" leaves Idle at 0.5 of a loop.
constexpr const char* kAnimatorStates = R"({
  "parameters": [
    {"name": "Level", "type": "int", "default": 0},
    {"name": "Speed", "type": "float"},
    {"name": "Armed", "type": "bool", "default": true},
    {"name": "Hit", "type": "trigger"},
    {"name": "Wave", "type": "trigger"}
  ],
  "layers": [{
    "default": "Idle",
    "states": [
      {"name": "Idle", "length": 2},
      {"name": "Low"}, {"name": "High"}, {"name": "Fast"},
      {"name": "Hit", "length": 0.5, "loop": false},
      {"name": "Waving"}
    ],
    "transitions": [
      {"from": "any", "to": "Hit", "when": [{"param": "Hit"}, {"param": "Armed"}]},
      {"from": "Hit", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Low", "when": [{"param": "Level", "equals": 1}]},
      {"from": "Idle", "to": "High", "when": [{"param": "Level", "greater": 5}]},
      {"from": "Idle", "to": "Fast", "when": [{"param": "Speed", "less": -1.5}]},
      {"from": ["Low", "High", "Fast"], "to": "Idle", "when": [{"param": "Level", "equals": 0}]},
      {"from": "Idle", "to": "Waving", "exitTime": 0.5, "when": [{"param": "Wave"}]}
    ]
  }]
})";

} // namespace

// Writes go through the setter of the matching kind. A setter of another kind, or an unknown name,
// leaves the values alone and logs a warning, while a getter for an unknown name falls back to
// zero.
TEST_F(AnimatorTest, ParametersKeepTheirKindAndDefaultsAndUnknownNamesReadZero) {
    animator->setController(controllerFrom(kAnimatorStates));
    EXPECT_EQ(animator->getInteger("Level"), 0);
    EXPECT_TRUE(animator->getBool("Armed"));
    animator->setInteger("Level", 7);
    animator->setFloat("Speed", 2.5f);
    animator->setBool("Armed", false);
    EXPECT_EQ(animator->getInteger("Level"), 7);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator->getBool("Armed"));

    // The log may already hold lines from the engine's setup, so the test counts from here. The
    // three calls below add two lines: one for "Speed" and one for the first "Nope".
    const std::size_t before = engine.log().size();
    animator->setInteger("Speed", 3); // a float: not written
    animator->setInteger("Nope", 1);
    animator->setInteger("Nope", 2); // told once per name
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->getInteger("Nope"), 0);
    EXPECT_EQ(engine.log().size() - before, 2u);
    EXPECT_TRUE(engine.log().contains(LogLevel::Warning,
                                      "setInteger \"Speed\": the controller has no int parameter"));
    // getInteger cannot tell an unknown name from a real 0. parameterValue can, because it returns
    // an empty optional for it.
    EXPECT_FALSE(animator->parameterValue("Nope").has_value());
    // parameterValue reports an int as a double, and elsewhere in these tests a trigger as 1.0 or
    // 0.0.
    EXPECT_EQ(animator->parameterValue("Level"), 7.0);
}

// Checks both sides of each limit. "greater" and "less" are strict, so 5 does not satisfy
// "greater": 5 and stays in Idle while 6 reaches High.
TEST_F(AnimatorTest, NumberConditionsPickTheirState) {
    struct Case {
        int level;
        float speed;
        const char* state;
    };
    // -1.5 has an exact float value, so the fifth case tests equality with the limit and not a
    // rounding error.
    const Case cases[] = {{1, 0, "Low"},  {2, 0, "Idle"},     {5, 0, "Idle"},
                          {6, 0, "High"}, {0, -1.5f, "Idle"}, {0, -2, "Fast"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.speed));
        // A new controller puts the animator back in Idle. Without it the second case would start
        // in Low, which leaves for Idle only at Level 0, and Level 2 would keep it there.
        animator->setController(controllerFrom(kAnimatorStates));
        animator->setInteger("Level", c.level);
        animator->setFloat("Speed", c.speed);
        step(1);
        EXPECT_EQ(animator->currentStateName(), c.state);
    }
    // The last case left the animator in Fast with Speed still -2. One frame takes one transition,
    // so it stops in Idle here; a second frame would meet Idle's Speed condition again and return
    // to Fast.
    animator->setInteger("Level", 0);
    step(1);
    EXPECT_EQ(animator->currentStateName(), "Idle"); // back from Fast
}

// "Hit" is reached from any state, so an unconsumed trigger would start it again on later frames.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesItAndTheOneShotReturnsByExitTime) {
    animator->setController(controllerFrom(kAnimatorStates));
    animator->setTrigger("Hit");
    step(1);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    EXPECT_EQ(animator->parameterValue("Hit"), 0.0); // consumed: the any-state move does not repeat
    step(29);                                        // 0.5 s of a 0.5 s clip
    EXPECT_EQ(animator->currentStateName(), "Hit");
    // The frame that enters a state adds no time to it. The 29 frames since then are 29/60 s, and
    // divided by the length of 0.5 s that is 29/30; the next frame reaches 1 and meets the exit
    // time.
    EXPECT_NEAR(animator->currentStateTime(0), 29.0f / 30.0f, 1e-4f);
    step(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A trigger whose transition cannot fire stays set until it can, or until reset.
    animator->setBool("Armed", false);
    // The move to Hit needs both the trigger and Armed. With Armed false it cannot fire, and a
    // trigger is consumed only by a transition that fires, so it still reads 1 after five frames.
    animator->setTrigger("Hit");
    step(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->parameterValue("Hit"), 1.0);
    // The reset has to come before Armed is set, or the pending trigger would fire on the next
    // frame.
    animator->resetTrigger("Hit");
    animator->setBool("Armed", true);
    step(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// State time is measured in lengths of the state, not seconds, and is not wrapped at the end of a
// loop.
TEST_F(AnimatorTest, NormalisedTimeCountsLoopsAndAOneShotRunsPastOne) {
    animator->setController(controllerFrom(kAnimatorStates));
    step(180); // 3 s of the 2 s Idle
    EXPECT_NEAR(animator->currentStateTime(0), 1.5f, 1e-4f);
    // The animator's speed scales the time passed: 60 frames are 1 s, doubled to 2 s, which is one
    // more loop of the 2 s Idle.
    animator->speed = 2.0f;
    step(60);
    EXPECT_NEAR(animator->currentStateTime(0), 2.5f, 1e-4f);
    EXPECT_EQ(animator->currentStateTime(3), 0.0f); // no such layer

    // play goes to a state by name without a transition or trigger, and returns whether the state
    // exists.
    ASSERT_TRUE(animator->play("Hit"));
    animator->speed = 1.0f;
    // 0.75 s of a 0.5 s clip is 1.5 lengths, past the exit time of 1, so a single long frame both
    // ends the clip and takes the move to Idle.
    animator->advance(0.75f); // past the end: it still counts, and the exit-time move follows
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->play("Nowhere"));
}

// The trigger can be set at any point of the loop; it stays set until the state's time crosses the
// exit point.
TEST_F(AnimatorTest, ExitTimeOnALoopingStateWaitsForThatPointOfALoop) {
    animator->setController(controllerFrom(kAnimatorStates));
    step(30); // 0.25 of Idle's first loop
    animator->setTrigger("Wave");
    step(29); // 0.49
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // 61 frames are about 1.017 s, or 0.508 of the loop. Going one frame beyond the exact 0.5
    // keeps rounding from deciding the result.
    step(2); // passes 0.5
    EXPECT_EQ(animator->currentStateName(), "Waving");

    // Restarts Idle at time 0, on which the frame counts below depend.
    animator->setController(controllerFrom(kAnimatorStates));
    step(90); // 0.75: this loop's 0.5 has gone, so it waits for the next loop's
    animator->setTrigger("Wave");
    // 150 frames in total are 2.5 s, or 1.25 loops, still short of the next exit point at 1.5.
    step(60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    step(31); // 1.5 + a frame
    EXPECT_EQ(animator->currentStateName(), "Waving");
}

// Pose angles are applied on top of the joint's rest rotation, and position values are added to
// its rest position.
TEST_F(AnimatorTest, ThePoseMovesTheNamedJointsFromTheirRestPoseAndFadesBetweenStates) {
    animator->setController(controllerFrom(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "poses": {
        "stand": {"Leg": {"x": 10}},
        "walk": {"Leg": {"x": {"mean": 0, "swing": 30}}, "Hips": {"py": {"keys": [[0, 0], [1, 0.5]]}}}
      },
      "layers": [{"states": [{"name": "Stand", "pose": "stand"}, {"name": "Walk", "pose": "walk"}],
                  "transitions": [{"from": "Stand", "to": "Walk", "duration": 0.5, "when": [{"param": "Go"}]}]}]
    })"));
    SceneObject& hips = make("Hips", figure);
    hips.node().setLocalPosition({0, 1, 0});
    SceneObject& leg = make("Leg", &hips);
    const glm::quat rest = eulerDegrees({0, 90, 0});
    leg.node().setLocalRotation(rest);
    // The angle is measured from the rest rotation and has no sign, so a turn of -30 reads as 30.
    auto legAngle = [&] { return glm::degrees(glm::angle(glm::inverse(rest) * leg.node().localRotation())); };

    step(1);
    EXPECT_NEAR(legAngle(), 10.0f, 0.01f);
    EXPECT_NEAR(hips.node().localPosition().y, 1.0f, 1e-5f); // "stand" leaves the hips at rest

    animator->setBool("Go", true);
    animator->advance(0.25f); // enters Walk: the fade starts
    // 0.25 s of the 0.5 s fade gives equal weights, so 10 and 30 blend to 20. The swing follows a
    // sine around its mean: a quarter of the loop is its peak, 0 + 30.
    animator->advance(0.25f); // half-way: Walk is at 0.25 (x = 30), Stand at 10
    EXPECT_NEAR(legAngle(), 20.0f, 0.1f);
    animator->advance(0.5f); // fade over; Walk at 0.75: x = -30
    EXPECT_NEAR(legAngle(), 30.0f, 0.1f);
    // Easing at 0.75 gives 0.75 * 0.75 * (3 - 2 * 0.75) = 0.84375. Times the key value 0.5 that is
    // 0.421875, added to the rest height of 1.
    EXPECT_NEAR(hips.node().localPosition().y, 1.421875f, 1e-4f); // eased keys: 0.84375 of the way
    const glm::quat at075 = leg.node().localRotation();
    // Walk is now at 1.05, so it has begun a second loop. The swing has gone from -30 to about 9,
    // well over the 20 degrees asked for.
    animator->advance(0.3f);
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(at075) * leg.node().localRotation())), 20.0f);
}

TEST_F(AnimatorTest, JointsMadeAfterTheAnimatorFirstRanArePosedOnceTheyAppear) {
    animator->setController(controllerFrom(R"({
      "poses": {"bend": {"Arm": {"z": 40}, "Hand": {"x": 5}}},
      "layers": [{"states": [{"name": "Bend", "pose": "bend"}]}]
    })"));
    step(3); // nothing to pose yet
    // The joint is made between two frames, so a lookup done once on the first frame would miss
    // it. "Hand" is never made and must be warned about without holding back "Arm".
    SceneObject& arm = make("Arm", figure);
    step(1);
    EXPECT_NEAR(glm::degrees(glm::angle(arm.node().localRotation())), 40.0f, 0.01f);
    EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "Figure: no joint \"Hand\" below the Animator"));
}

TEST(AnimatorFileTest, AnimatorsLoadTheirControllerFileAndReportABadOne) {
    Engine engine({.assetsDir = QF_SOURCE_DIR "/assets", .echoLog = false});
    registerAnimationComponents(engine.types());
    auto root = engine.makeContainer("scene");
    auto& good = engine.createObject("Figure", root.get()).addComponent<Animator>();
    good.controller.path = "animation/humanoid.json";
    auto& broken = engine.createObject("Broken", root.get()).addComponent<Animator>();
    broken.controller.path = "../outside.json";
    // Installing the scene is enough to load the controller: the default state can be read below
    // before any advance.
    engine.installScene(std::move(root));

    ASSERT_NE(good.controllerData(), nullptr);
    EXPECT_EQ(good.currentStateName(), "Idle");
    EXPECT_EQ(broken.controllerData(), nullptr);
    // Two errors are expected for the broken path: the reason it was refused, and which object is
    // left without animation.
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "stay inside the assets folder"));
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "Broken: Animator plays nothing"));
    EXPECT_EQ(broken.currentStateName(), "");
    broken.setTrigger("Attack"); // harmless without a controller
    broken.advance(0.1f);
}

TEST(AnimatorFileTest, ASceneCheckNamesTheControllerFileAndPointerOfEachProblem) {
    const auto assets = std::filesystem::temp_directory_path() / "qf-animator-check";
    std::filesystem::create_directories(assets / "animation");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before validate reads it.
    std::ofstream(assets / "animation" / "bad.json")
        << R"({"layers": [{"states": [{"name": "A", "lenght": 2}]}]})";
    GameEngine engine({.assetsDir = assets, .echoLog = false});
    auto root = engine.makeContainer("scene");
    auto& animator = engine.createObject("Guard", root.get()).addComponent<Animator>();
    animator.controller.path = "animation/bad.json";
    std::vector<std::string> problems;
    // validate adds its findings to the list, and the scene does not have to be installed for it.
    animator.validate(problems);
    ASSERT_EQ(problems.size(), 1u);
    // The message joins the component's field, the file, the JSON pointer and the reason, so that
    // a typo can be found from the text alone.
    EXPECT_EQ(problems[0], "controller animation/bad.json /layers/0/states/0/lenght: unknown key \"lenght\" "
                           "(known: name, length, loop, speed, pose, fields)");
    std::filesystem::remove_all(assets);
}

} // namespace qf::test
