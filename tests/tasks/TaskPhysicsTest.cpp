// Task objects driven by the physics world rather than by direct calls: the player's body walking
// into triggers and bumping items, and a thrown item breaking a pane of glass.
#include "tasks/ItemsFixture.h"

#include "platform/kit/BreakableObject.h"
#include "tasks/CarriedItemGuard.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <optional>

namespace qf {
namespace {

using test::EnableCounter;

// Here the physics world delivers the touches. A test builds its level, gives the player a body
// with kinematicPlayer, and then moves it with walkTo.
class TaskPhysicsTest : public test::ItemsTest {
protected:
    /// Gives the player a kinematic body, as the body controller moves it.
    void kinematicPlayer() {
        auto& rig = player->addComponent<Rigidbody>();
        // A kinematic body without gravity stays where the test puts it, so only walkTo changes
        // its position.
        rig.isKinematic = true;
        rig.useGravity = false;
    }
    void walkTo(glm::vec3 position) {
        // The player jumps straight to the position, and the frames that follow let physics report
        // touches that began or ended.
        player->node().setPosition(position);
        frames(3);
    }
    /// The number of the last debug line before the line `before`, read as a float.
    std::optional<float> numberLoggedBefore(const std::string& before) {
        // The result is empty both when the marker line is not in the log and when no number comes
        // before it.
        std::optional<float> last;
        for (const LogLine& line : engine.log().lines()) {
            if (line.text == before) return last;
            float value = 0.0f;
            const char* end = line.text.data() + line.text.size();
            auto [at, error] = std::from_chars(line.text.data(), end, value);
            // A line counts only if it is at debug level and the number takes up its whole text:
            // "4.5" is taken, "4.5 m" is not.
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
        // The trigger reaches from -1 to 1 on z. The player starts at z = -5, well outside it, so
        // the flag must still be 0 before the walk.
        gate->object().component<BoxCollider>()->setSize({2.0f, 2.0f, 2.0f});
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
        cup->object().component<BoxCollider>()->setSize({2.0f, 2.0f, 2.0f});
    });
    kinematicPlayer();
    walkTo({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(pickupButton->activeSelf());
    EXPECT_EQ(pickupItem::_itemToPic.get().get(), &cup->object());
    // At z = -6 the player is far from the trigger's near face at -1, so the touch ends. Without a
    // click the task stays open.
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
    // Without gravity the ball stays at the origin until the player reaches it.
    ball->component<Rigidbody>()->useGravity = false;
    engine.createObject("Hidden", hand).setActive(false);
    // Counting activations records that the offer was made, which the button's state at the end
    // cannot show.
    auto& shown = pickupButton->addComponent<EnableCounter>();
    kinematicPlayer();
    frames(2);
    // The player's box reaches 0.5 m ahead, so its front is at z = -0.05 and overlaps the 0.2 m
    // ball, whose near face is at -0.1.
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
        pane.addComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.1f});
        glass = &pane.addComponent<BreakableObject>();
        // Damage is three times the speed, so 5 health is used up at any speed above 5 / 3, about
        // 1.67 m/s.
        glass->health = 5.0f;
        shards = &make("Shards", &pane);
        // The shards start hidden, so finding them active later shows that the break switched them
        // on.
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
    // The speed at impact is taken from the log instead of being assumed, and the health check
    // then follows from it: 10 m/s would leave 5 - 30 = -25.
    std::optional<float> speed = numberLoggedBefore("breakable: Pane broke");
    ASSERT_TRUE(speed.has_value()) << "the speed is logged before the damage";
    EXPECT_GT(*speed, 1.67f) << "enough to break a pane of 5";
    EXPECT_NEAR(glass->health, 5.0f - 3.0f * *speed, 1e-3f);
}

// The body's middle is at z = -5, so its front is at -4.5, and an anchor 0.6 m ahead lies at -4.4.
struct ReachCase {
    const char* name;
    float anchorAhead; ///< m ahead of the body's middle; the body's box reaches 0.5
    int wallLayer;     ///< -1: no wall; the player's own layer is 0
};

TEST(TaskPhysicsReach, ACarriedItemHangsAndLeavesTheHandClearOfAWallFlushWithTheBody) {
    const ReachCase cases[] = {
        {"anchor inside a wall", 0.6f, 10},
        {"anchor beyond a thin wall", 1.0f, 10},
        {"anchor inside a wall on the player's own layer", 0.6f, 0},
        {"no wall: at the anchor", 0.6f, -1},
    };
    // Half the diagonal is the farthest any corner lies from the middle, so keeping this distance
    // clears the wall however the box is turned.
    constexpr float itemRadius = 0.1733f; // half the diagonal of the 0.2 m box
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ItemsLevel level;
        SceneObject* item = nullptr;
        level.buildItems([&] {
            item = &level.carried("Box");
            level.hand->node().setLocalPosition({0.0f, 0.0f, c.anchorAhead});
            level.hand->addComponent<CarriedItemGuard>();
            if (c.wallLayer < 0) return;
            // The player stands at (0, 0, -5); the wall's face is flush with the body's front.
            SceneObject& wall = level.make("Wall");
            wall.setLayer(c.wallLayer);
            // The wall is 0.2 m thick and spans z = -4.5 to -4.3. The 0.6 m anchor at -4.4 falls
            // inside it, and the 1.0 m anchor at -4.0 lies behind it.
            wall.node().setLocalPosition({0.0f, 0.0f, -4.4f});
            wall.addComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.2f});
        });
        const float face = -4.5f;
        const float anchorZ = -5.0f + c.anchorAhead;
        level.pickUp(*item);
        level.frames(2);
        const float held = item->node().position().z;
        // The position is read directly after the release, before another frame can move the item.
        // The held position must be read first, because this lambda throws the item.
        const float thrown = [&] {
            level.press();
            level.release();
            return item->node().position().z;
        }();
        if (c.wallLayer < 0) {
            EXPECT_NEAR(held, anchorZ, 1e-4f);
            EXPECT_NEAR(thrown, anchorZ, 1e-4f);
            continue;
        }
        // With the face at -4.5 and a radius of 0.1733, the item's middle must lie between about
        // -4.723 and -4.673.
        EXPECT_LT(held, face - itemRadius + 1e-4f) << "held clear of the wall";
        EXPECT_GT(held, face - itemRadius - 0.05f) << "and no further back than needed";
        EXPECT_LT(thrown, face - itemRadius + 1e-4f) << "its collider comes on clear of the wall";
        // A second of flight gives the item time to pass through the wall if its collider came on
        // too late or on the far side.
        level.advance(1.0);
        EXPECT_LT(item->node().position().z, face) << "and it stays on the thrower's side";
    }
}

} // namespace
} // namespace qf
