// Task objects driven by the physics world rather than by direct calls: the player's body walking
// into triggers and bumping items, and a thrown item breaking a pane of glass.
#include "tasks/ItemsFixture.h"

#include "platform/kit/BreakableObject.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <optional>

namespace qf {
namespace {

/// Counts how often its object was switched on.
class EnableCounter : public Component {
public:
    int enables = 0;
    void onEnable() override { ++enables; }
};

class TaskPhysicsTest : public test::ItemsTest {
protected:
    /// Gives the player a kinematic body, as the body controller moves it.
    void kinematicPlayer() {
        auto& rig = player->addComponent<Rigidbody>();
        rig.isKinematic = true;
        rig.useGravity = false;
    }
    void walkTo(glm::vec3 position) {
        player->node().setPosition(position);
        frames(3);
    }
    /// The number of the last debug line before the line `before`, read as a float.
    std::optional<float> numberLoggedBefore(const std::string& before) {
        std::optional<float> last;
        for (const LogLine& line : engine.log().lines()) {
            if (line.text == before) return last;
            float value = 0.0f;
            const char* end = line.text.data() + line.text.size();
            auto [at, error] = std::from_chars(line.text.data(), end, value);
            if (line.level == LogLevel::Debug && error == std::errc() && at == end) last = value;
        }
        return std::nullopt;
    }
};

TEST_F(TaskPhysicsTest, WalkingIntoATouchTasksTriggerCompletesIt) {
    Task* gate = nullptr;
    buildItems([&] {
        gate = &touchTask("Gate", 1);
        gate->object().node().setLocalPosition({0.0f, 0.0f, 0.0f});
        gate->object().component<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    });
    kinematicPlayer();
    frames(2);
    EXPECT_EQ(flag(1), 0);
    walkTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(flag(1), 1);
    EXPECT_FALSE(gate->object().activeSelf());
    EXPECT_TRUE(hud->popupTaskComplete->activeSelf());
}

TEST_F(TaskPhysicsTest, ThePickupButtonShowsInsideAPickupTriggerAndHidesOnLeaving) {
    Task* cup = nullptr;
    buildItems([&] {
        cup = &pickupTask("Cup", 1);
        cup->object().node().setLocalPosition({0.0f, 0.0f, 0.0f});
        cup->object().component<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    });
    kinematicPlayer();
    walkTo({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(pickupButton->activeSelf());
    EXPECT_EQ(pickupItem::_itemToPic.get().get(), &cup->object());
    walkTo({0.0f, 0.0f, -6.0f});
    EXPECT_FALSE(pickupButton->activeSelf());
    EXPECT_EQ(flag(1), 0);
}

TEST_F(TaskPhysicsTest, BumpingALyingItemOffersItEvenWithSomethingInTheHand) {
    SceneObject* ball = nullptr;
    buildItems([&] {
        ball = &carried("Ball");
        ball->node().setLocalPosition({0.0f, 0.0f, 0.0f});
    });
    ball->component<Rigidbody>()->useGravity = false;
    engine.createObject("Hidden", hand).setActive(false);
    auto& shown = pickupButton->addComponent<EnableCounter>();
    kinematicPlayer();
    frames(2);
    walkTo({0.0f, 0.0f, -0.55f});
    // The push sends the ball rolling, and the end of the touch hides the button again.
    EXPECT_GE(shown.enables, 1) << "offered on the bump";
    EXPECT_EQ(pickupItem::_itemToPic.get().get(), ball);
    EXPECT_TRUE(picker->_showAfterPick);
}

TEST_F(TaskPhysicsTest, AThrownItemBreaksAPaneOfGlassByThreeTimesItsSpeed) {
    SceneObject* ball = nullptr;
    BreakableObject* glass = nullptr;
    SceneObject* shards = nullptr;
    buildItems([&] {
        ball = &carried("Ball");
        hand->node().setLocalPosition({0.0f, 1.5f, 0.8f});
        SceneObject& pane = make("Pane");
        pane.tag = "Glass";
        pane.node().setLocalPosition({0.0f, 1.5f, 0.0f});
        pane.addComponent<BoxCollider>().size = {4.0f, 4.0f, 0.1f};
        glass = &pane.addComponent<BreakableObject>();
        glass->health = 5.0f;
        shards = &make("Shards", &pane);
        shards->setActive(false);
        glass->brokenParts = {shards};
        drop->minimumForce = 10.0f;
    });
    pickUp(*ball);
    frames(2);
    press();
    release();
    advance(1.0);
    ASSERT_TRUE(glass->broken) << "a 10 m/s throw at a pane 4 m ahead";
    EXPECT_TRUE(shards->activeSelf());
    EXPECT_FALSE(glass->object().component<BoxCollider>()->enabled());
    std::optional<float> speed = numberLoggedBefore("breakable: Pane broke");
    ASSERT_TRUE(speed.has_value()) << "the speed is logged before the damage";
    EXPECT_GT(*speed, 1.67f) << "enough to break a pane of 5";
    EXPECT_NEAR(glass->health, 5.0f - 3.0f * *speed, 1e-3f);
}

} // namespace
} // namespace qf
