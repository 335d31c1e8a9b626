// The drop button: charging the throw, the throw itself along the camera's view, and showing the
// next carried item half a second later.
#include "tasks/ItemsFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace qf {
namespace {

// Drives the drop button in a small built level and checks what a throw does to the item, the HUD
// buttons and the list of carried items. A test builds its level through buildItems, which also
// starts play, then picks up, presses to charge and releases to throw. pickUp, press and release
// advance no frames, so values read straight after a release show the throw itself before a
// physics step alters them. What follows later, such as the next item coming into the hand,
// appears only once advance or frames has run.
class DropitemTest : public test::ItemsTest {
protected:
    /// Two kilograms, so that the velocity change (impulse / mass) differs from the impulse.
    SceneObject& ball() { return carried("Ball", 2.0f); }
    // The item must have a Rigidbody, as the pointer is used unchecked; carried() adds one.
    glm::vec3 velocityOf(SceneObject& item) { return item.component<Rigidbody>()->velocity; }
    // The tolerance bounds the length of the whole error vector, not the error along one axis.
    void expectNear(glm::vec3 got, glm::vec3 want) {
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << got.x << " " << got.y << " " << got.z;
    }
};

TEST_F(DropitemTest, ChargingFillsTheBarOneStepBehindTheForce) {
    SceneObject* item = nullptr;
    buildItems([&] {
        item = &ball();
        drop->minimumForce = 5.0f;
        drop->MaxForce = 8.0f;
        drop->increment = 1.0f;
    });
    pickUp(*item);
    press();
    EXPECT_TRUE(engine.log().contains(LogLevel::Debug, "Pointer is pressed"));
    struct Step {
        double at; ///< seconds since the press
        float fill;
        float force;
    };
    // Steps fall 0.2 s apart. A step first sets the bar to force / MaxForce and then raises the
    // force, so at 0.2 s the bar reads 5/8 while the force is already 6. Charging ends once the
    // force is 8, which is why the bar stays at 7/8.
    const Step steps[] = {
        {0.0, 0.0f, 5.0f},        {0.1, 0.0f, 5.0f},        {0.2, 5.0f / 8.0f, 6.0f},
        {0.4, 6.0f / 8.0f, 7.0f}, {0.6, 7.0f / 8.0f, 8.0f}, {1.0, 7.0f / 8.0f, 8.0f},
    };
    double now = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The table holds times since the press, so only the difference is advanced: from 0.2 to
        // 0.4 that is 12 frames.
        advance(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(bar->fillAmount, s.fill);
        EXPECT_FLOAT_EQ(drop->force, s.force);
    }
    release();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    // The full force of 8 on 2 kg gives 4 m/s, although the bar had shown only 7/8.
    expectNear(velocityOf(*item), glm::normalize(camera->node().forward()) * (8.0f / 2.0f));
}

TEST_F(DropitemTest, AReleaseBeforeTheFirstStepThrowsWithTheMinimumForce) {
    SceneObject* item = nullptr;
    buildItems([&] {
        item = &ball();
        drop->minimumForce = 5.0f;
        drop->MaxForce = 8.0f;
    });
    pickUp(*item);
    press();
    // Nine frames, which end before the first charging step at 0.2 s.
    advance(0.15);
    release();
    expectNear(velocityOf(*item), glm::normalize(camera->node().forward()) * (5.0f / 2.0f));
    // This reaches 0.65 s after the press, past the steps due at 0.2, 0.4 and 0.6 s, so a charge
    // still running would have raised the force.
    advance(0.5);
    EXPECT_FLOAT_EQ(drop->force, 5.0f) << "the charge stopped with the release";
}

TEST_F(DropitemTest, ChargingWaitsWhileTheGameIsPaused) {
    SceneObject* item = nullptr;
    buildItems([&] { item = &ball(); });
    pickUp(*item);
    press();
    hud->OnCLickPause();
    // Without the pause, the first step would have come after 0.2 s and changed both values.
    advance(1.0);
    EXPECT_FLOAT_EQ(drop->force, drop->minimumForce);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(DropitemTest, TheThrowLeavesTheHandAlongTheCamerasView) {
    SceneObject* item = nullptr;
    buildItems([&] {
        item = &ball();
        hand->node().setLocalPosition({0.0f, 1.5f, 0.8f});
        drop->minimumForce = 6.0f;
    });
    // Turned right a quarter and looking 30 degrees up: forward is (cos 30, sin 30, 0).
    camera->node().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(-30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    pickUp(*item);
    // Taken after the pickup and before the throw, so that it is the world position in the hand,
    // which detaching the item must keep.
    const glm::vec3 atHand = item->node().position();
    press();
    release();
    expectNear(velocityOf(*item), glm::vec3(0.8660254f, 0.5f, 0.0f) * (6.0f / 2.0f));
    EXPECT_EQ(item->layer(), 0);
    EXPECT_TRUE(item->component<BoxCollider>()->enabled());
    EXPECT_FALSE(item->component<Rigidbody>()->isKinematic);
    EXPECT_EQ(item->node().parent(), nullptr) << "detached to the top of the scene";
    expectNear(item->node().position(), atHand);
    EXPECT_TRUE(carriedItems().empty());
    EXPECT_EQ(held(), item) << "the held item still names the thrown one";
    EXPECT_FALSE(dropButton->activeSelf());

    advance(0.2); // ten physics steps
    const glm::vec3 moved = item->node().position() - atHand;
    // At 2.6 m/s the item covers about 0.52 m in 0.2 s; the bound of 0.4 leaves some slack.
    EXPECT_GT(moved.x, 0.4f) << "it flies along the view: 2.6 m/s along x";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(DropitemTest, ReleasingWithNothingHeldOnlyHidesTheButton) {
    buildItems();
    // The button starts hidden and no pickup has shown it, so the test shows it by hand.
    dropButton->setActive(true);
    press();
    release();
    EXPECT_FALSE(dropButton->activeSelf());
    // Runs past the half second after which a next item would be shown; with nothing carried, the
    // button must stay hidden.
    advance(1.0);
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(engine.log().contains(LogLevel::Error, ""));
}

TEST_F(DropitemTest, HalfASecondAfterAThrowTheLastPickedOfTheRestIsShown) {
    auto [a, b, c] = carryingThree();
    press();
    release();
    EXPECT_EQ(carriedItems(), (std::vector<SceneObject*>{a, b}));
    EXPECT_TRUE(shuffleButton->activeSelf()) << "two items are still carried";
    // Rounds to 29 frames, one short of the 30 that make half a second, so the single frame below
    // lands exactly on the change.
    advance(0.48);
    EXPECT_EQ(held(), c);
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    frames(1); // 0.5 s
    // B was picked up after A, so it is the last entry left in the list once C is thrown.
    EXPECT_EQ(held(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_TRUE(shuffleButton->activeSelf());
    EXPECT_TRUE(c->activeSelf()) << "the thrown item flies on";
}

TEST_F(DropitemTest, ThrowingTheOnlyItemEmptiesTheHand) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    pickUp(*a);
    press();
    release();
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(shuffleButton->activeSelf());
    // The held item is cleared only now, with the delayed step; the buttons were already hidden at
    // the release.
    advance(0.5);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(dropButton->activeSelf());
}

TEST_F(DropitemTest, APickupRightAfterAThrowLeavesTheThrownItemInTheWorld) {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    buildItems([&] {
        a = &carried("A");
        b = &carried("B");
    });
    pickUp(*a);
    press();
    release();
    advance(0.1);
    // Picks up B while the delayed show from the throw of A is still due.
    pickUp(*b);
    EXPECT_TRUE(a->activeSelf()) << "the thrown item is no longer carried: it stays in the world";
    EXPECT_EQ(held(), b);
    // Now 0.6 s after the throw, past the moment of the delayed show, which must neither take B
    // out of the hand nor hide A.
    advance(0.5);
    EXPECT_EQ(held(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
}

} // namespace
} // namespace qf
