// The shuffle button: cycling the carried items in pickup order.
#include "tasks/ItemsFixture.h"

namespace qf {
namespace {

// Most steps click the real button. The two single-item tests call NextItem directly, because the
// button is not shown for one item.
class ShuffleItemTest : public test::ItemsTest {
protected:
    void shuffle() { engine.service<EventSystem>().click(*shuffleButton); }
};

TEST_F(ShuffleItemTest, ShuffleShowsTheCarriedItemsInPickupOrder) {
    auto [a, b, c] = carryingThree();
    ASSERT_EQ(held(), c);
    // C is held at the start, so the first step wraps round to A, and the fourth wraps again. The
    // inner loop checks that exactly the held item is active after each step.
    for (SceneObject* next : {a, b, c, a}) {
        shuffle();
        EXPECT_EQ(held(), next);
        for (SceneObject* item : {a, b, c}) EXPECT_EQ(item->activeSelf(), item == next) << item->name;
    }
}

TEST_F(ShuffleItemTest, ShuffleWithNothingHeldDoesNothing) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    pickUp(*a);
    // An empty reference clears the hand but leaves A active and carried. NextItem must then
    // change neither.
    pickupItem::SetPickedItem(Ref<SceneObject>());
    shuffler->NextItem();
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ShuffleItemTest, AShuffleRightAfterAThrowShowsTheFirstItemAndLeavesTheThrownOneFlying) {
    auto [a, b, c] = carryingThree();
    // Press and release throw C with no time passing, so the delayed re-selection is still pending
    // when the shuffle runs.
    engine.service<EventSystem>().press(*dropButton);
    engine.service<EventSystem>().release(*dropButton);
    shuffle();
    EXPECT_EQ(held(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf()) << "the thrown item is out of the hand and stays in the world";
    // The re-selection half a second after the throw shows the last carried item, and only it.
    advance(0.5);
    // With C thrown, A and B remain, so the last carried item is B and it replaces the A that the
    // shuffle chose.
    EXPECT_EQ(held(), b);
    EXPECT_FALSE(a->activeSelf()) << "the item the shuffle showed is hidden again";
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(ShuffleItemTest, AShuffleAfterThrowingTheOnlyItemDoesNothing) {
    SceneObject* a = nullptr;
    buildItems([&] { a = &carried("A"); });
    pickUp(*a);
    engine.service<EventSystem>().press(*dropButton);
    engine.service<EventSystem>().release(*dropButton);
    shuffler->NextItem();
    // No time has passed since the throw, so the hand still reports A, and NextItem must leave
    // that as it is.
    EXPECT_EQ(held(), a);
    EXPECT_TRUE(a->activeSelf());
}

} // namespace
} // namespace qf
