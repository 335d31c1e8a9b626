// The pickup button: completing pickup tasks, taking carried items into the hand, the carried
// list across level loads, and the handlers scenes bind to.
#include "tasks/ItemsFixture.h"

#include "platform/core/ComponentType.h"

#include <glm/gtc/quaternion.hpp>

namespace qf {
namespace {

// The tests share one shape: the lambda given to buildItems creates the level's objects, then the
// test offers, picks up or clicks and reads the hand, the carried list and the buttons. This class
// adds only a hand pose to the shared fixture.
class PickupItemTest : public test::ItemsTest {
protected:
    // An offset and a 30 degree turn about y give the hand a pose of its own, so an item that kept
    // its old world position on attaching would fail the distance check.
    void place() {
        hand->node().setLocalPosition({0.0f, 1.5f, 0.5f});
        hand->node().setLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
};

TEST_F(PickupItemTest, ACarriedItemGoesIntoTheHandAndHidesTheOneHeldBefore) {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    buildItems([&] {
        a = &carried("A");
        // Layer 11 and the one radian tilt differ from the layer 22 and the identity rotation
        // expected after the pickup, so both checks fail if the pickup leaves them alone.
        a->setLayer(11);
        a->node().setLocalRotation(glm::angleAxis(1.0f, glm::vec3(1.0f, 0.0f, 0.0f)));
        b = &carried("B");
        place();
    });
    pickUp(*a);
    EXPECT_EQ(a->layer(), 22);
    EXPECT_FALSE(a->component<BoxCollider>()->enabled());
    EXPECT_TRUE(a->component<Rigidbody>()->isKinematic);
    EXPECT_EQ(a->parent(), hand);
    EXPECT_EQ(a->node().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(a->node().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::distance(a->node().position(), hand->node().position()), 0.0f, 1e-5f);
    EXPECT_EQ(held(), a);
    EXPECT_EQ(carriedItems(), std::vector<SceneObject*>{a});
    EXPECT_FALSE(shuffleButton->activeSelf()) << "one item: nothing to shuffle";
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_FALSE(pickupButton->activeSelf());

    // The second pickup hides A without detaching it. The list then reads A, B in pickup order,
    // and with two entries the shuffle button appears.
    pickUp(*b);
    EXPECT_FALSE(a->activeSelf()) << "the item held before stays carried, hidden";
    EXPECT_EQ(a->parent(), hand);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(held(), b);
    EXPECT_EQ(carriedItems(), (std::vector<SceneObject*>{a, b}));
    EXPECT_TRUE(shuffleButton->activeSelf());
}

TEST_F(PickupItemTest, APickupTaskCompletesThroughTheButtonOrNamesWhatComesFirst) {
    Task* cup = nullptr;
    Task* plate = nullptr;
    buildItems([&] {
        cup = &pickupTask("Cup", 1);
        plate = &pickupTask("Plate", 2);
        // Task 0 is not completed anywhere in this test, so the click on the plate has to be
        // refused.
        plate->dependsOnTask = {0};
    });
    enter(cup->object());
    EXPECT_EQ(flag(1), 0) << "touching only offers it";
    engine.service<EventSystem>().click(*pickupButton);
    EXPECT_EQ(flag(1), 1);
    EXPECT_FALSE(cup->object().activeSelf());
    EXPECT_FALSE(pickupButton->activeSelf());
    // A pickup task is used up by the click: its object goes inactive and nothing enters the hand,
    // so the carried list stays empty and the drop button stays off.
    EXPECT_TRUE(carriedItems().empty());
    EXPECT_FALSE(dropButton->activeSelf());

    enter(plate->object());
    engine.service<EventSystem>().click(*pickupButton);
    // The refused click stores no flag, leaves the plate visible and names task 0, yet it still
    // takes the button away.
    EXPECT_EQ(flag(2), 0);
    EXPECT_TRUE(plate->object().activeSelf());
    EXPECT_EQ(messageText->text, "Task 0");
    EXPECT_FALSE(pickupButton->activeSelf());
}

TEST_F(PickupItemTest, APickupWhilePausedAttachesAtOnce) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    // The pause comes before the pickup, so attaching must not wait for level time to pass.
    hud->OnCLickPause();
    pickUp(*a);
    EXPECT_EQ(a->parent(), hand);
    EXPECT_EQ(held(), a);
}

TEST_F(PickupItemTest, AnOfferedItemThatIsGoneIsNotCarried) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    bump(*a);
    // The item goes away between the offer and the click, so the click finds a stale offer and
    // must leave the hand and the list empty.
    engine.destroy(*a);
    frames(1);
    engine.service<EventSystem>().click(*pickupButton);
    EXPECT_TRUE(carriedItems().empty());
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(pickupButton->activeSelf());
}

TEST_F(PickupItemTest, EachLevelLoadStartsWithAnEmptyCarriedList) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    pickUp(*a);
    ASSERT_EQ(carriedItems().size(), 1u);
    SceneObject* c = nullptr;
    // The second build replaces the level, so the pointer in a must not be followed from here on.
    buildItems([&] { c = &carried("C"); });
    EXPECT_EQ(held(), nullptr) << "the held item belonged to the old scene";
    // The offer is a static member and would outlive the scene unless a level load resets it.
    EXPECT_EQ(pickupItem::_itemToPic.get().get(), nullptr);
    pickUp(*c);
    EXPECT_EQ(carriedItems(), std::vector<SceneObject*>{c}) << "nothing of the old level is carried";
    EXPECT_FALSE(shuffleButton->activeSelf());
}

TEST(PickupItemHandlers, EveryOperationScenesAndScenariosNameIsRegistered) {
    struct Case {
        const char* type;
        const char* handler;
        // The size of this list also selects the overload: SetPickedItem is listed once with no
        // argument and once with an object reference.
        std::vector<FieldKind> args;
    };
    const Case cases[] = {
        {"pickupItem", "SetItemToPic", {FieldKind::ObjectRef, FieldKind::Bool}},
        {"pickupItem", "btnPickupItem", {}},
        {"pickupItem", "SetPickedItem", {}},
        {"pickupItem", "SetPickedItem", {FieldKind::ObjectRef}},
        {"pickupItem", "GetPickedItem", {}},
        {"Dropitem", "AddForce", {}},
        {"Dropitem", "DelayToActiveOtherItemAfterThrough", {}},
        {"shuffleItem", "NextItem", {}},
        {"Task", "Pickitem", {}},
        {"Task", "DiableWithEffect", {}},
    };
    test::ItemsLevel level;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.handler);
        const ComponentType* type = level.engine.types().find(c.type);
        ASSERT_NE(type, nullptr);
        const HandlerInfo* found = type->description->handlerWithArity(c.handler, c.args.size());
        // This has to be an ASSERT because the next line dereferences the result. A wrong argument
        // list only fails its own row, and the loop goes on.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->argKinds, c.args);
    }
}

TEST_F(PickupItemTest, SetPickedItemShowsTheLastCarriedItemOrClearsTheHand) {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    buildItems([&] {
        a = &carried("A");
        b = &carried("B");
    });
    // Both items exist but neither has been picked up, so there is no last carried item to select
    // and the call returns false.
    EXPECT_FALSE(pickupItem::SetPickedItem());
    EXPECT_EQ(held(), nullptr);
    pickUp(*a);
    pickUp(*b);
    pickupItem::SetPickedItem(Ref<SceneObject>(a));
    EXPECT_EQ(pickupItem::GetPickedItem().get(), a);
    // B is hidden by hand so that the next call has two things to do: move the selection from A to
    // B, the last one picked up, and switch B on again.
    b->setActive(false);
    EXPECT_TRUE(pickupItem::SetPickedItem());
    EXPECT_EQ(held(), b);
    EXPECT_TRUE(b->activeSelf());
}

} // namespace
} // namespace qf
