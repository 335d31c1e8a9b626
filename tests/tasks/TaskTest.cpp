// Task objects: set-up at load, touch and trigger completion, dependencies, offers to the pickup
// button, and the damage a thrown task object deals to glass.
#include "tasks/ItemsFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/BreakableObject.h"

#include <optional>

namespace qf {
namespace {

using test::EnableCounter;

// Most tests call a task's own entry points directly, with hand-made colliders and contacts, and
// then read the stored flag, the active state of the objects and the HUD. Table tests build a new
// level for each row, so flags and messages do not carry over.
class TaskTest : public test::ItemsTest {};

TEST_F(TaskTest, OpenDependenciesBlockAndTheFirstOpenOneIsNamed) {
    struct Case {
        const char* what;
        std::vector<int> dependsOnTask;
        std::vector<int> done;
        bool showMessageOnTrigger;
        bool completes;
        // When this is empty, the message object must stay inactive and its text blank.
        std::optional<std::string> message; ///< the message shown, or none
    };
    // The order of the list decides which task is named, not the number: {2, 1} names Task 2.
    // Numbers 7 and -4 are outside the chain, so they block without a message. In {-4, 1} the
    // search stops at -4, so the open task 1 is not named either.
    const Case cases[] = {
        {"no dependencies", {}, {}, true, true, std::nullopt},
        {"all done", {1, 2}, {1, 2}, true, true, std::nullopt},
        {"1 open, 2 done", {1, 2}, {2}, true, false, "Task 1"},
        {"both open: the first listed", {2, 1}, {}, true, false, "Task 2"},
        {"open, message switched off", {1}, {}, false, false, std::nullopt},
        {"open number outside the chain", {7}, {}, true, false, std::nullopt},
        {"open outside the chain before one inside", {-4, 1}, {}, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        Task* task = nullptr;
        level.buildItems([&] {
            task = &level.touchTask("Door", 3);
            task->dependsOnTask = c.dependsOnTask;
            task->showMessageOnTrigger = c.showMessageOnTrigger;
        });
        // The dependencies are marked done after the level is built, so the task has to read the
        // flags when it is picked and not at set-up.
        for (int d : c.done) level.setFlag(d);
        task->Pickitem();
        EXPECT_EQ(level.flag(3), c.completes ? 1 : 0);
        // A completed task hides its object, while a blocked one leaves it in the level to be
        // tried again.
        EXPECT_EQ(task->object().activeSelf(), !c.completes);
        EXPECT_EQ(level.message->activeSelf(), c.message.has_value());
        EXPECT_EQ(level.messageText->text, c.message.value_or(""));
    }
}

TEST_F(TaskTest, ABlockedTouchCompletesOnceItsDependencyIsDone) {
    Task* door = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 2);
        door->dependsOnTask = {1};
    });
    enter(door->object());
    EXPECT_EQ(flag(2), 0);
    // Only the stored flag changes between the two touches. The first, refused touch must leave
    // the door able to react to the second.
    setFlag(1);
    enter(door->object());
    EXPECT_EQ(flag(2), 1);
    EXPECT_FALSE(door->object().activeSelf());
}

TEST_F(TaskTest, TheMessageStartsOverWhenItIsAlreadyShowing) {
    Task* door = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 2);
        door->dependsOnTask = {1};
    });
    // Each of the two calls has to switch the message on anew. A second call that left a visible
    // message alone would give a count of one.
    auto& counter = message->addComponent<EnableCounter>();
    door->Pickitem();
    door->Pickitem();
    EXPECT_EQ(counter.enables, 2) << "off and on again each time, so its fade restarts";
}

TEST_F(TaskTest, CompletionHidesTheObjectAndItsListPlaysItsSoundAndCompletesTheTask) {
    Task* door = nullptr;
    SceneObject* keys = nullptr;
    SceneObject* lock = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 1);
        keys = &make("Keys");
        lock = &make("Lock");
        // The empty entry sits between two real ones, so Lock is hidden only if the loop skips the
        // gap and carries on.
        door->disableObjectsOnCompletion = {keys, nullptr, lock};
        // The sound source sits on the door itself, the very object that completion switches off.
        door->object().addComponent<AudioSource>().clip = {"audio/unlock.wav"};
    });
    door->Pickitem();
    EXPECT_FALSE(door->object().activeSelf());
    EXPECT_FALSE(keys->activeSelf());
    EXPECT_FALSE(lock->activeSelf());
    auto plays = engine.service<AudioSystem>().playsSince(0);
    // The size is asserted first because the lines below read the first entry.
    ASSERT_EQ(plays.size(), 1u) << "it plays although its object has just been switched off";
    EXPECT_EQ(plays[0].clip, "audio/unlock.wav");
    EXPECT_EQ(plays[0].source.get(), &door->object());
    EXPECT_EQ(flag(1), 1);
    EXPECT_TRUE(hud->popupTaskComplete->activeSelf());
    // Task 1 was completed out of order, so the next one shown is task 0, the first still open.
    EXPECT_EQ(hud->txtNextTask->text, "Task 0");
}

TEST_F(TaskTest, AnObjectOfNoTaskHidesAndSoundsButCompletesNothing) {
    Task* vase = nullptr;
    SceneObject* shelf = nullptr;
    buildItems([&] {
        // Number -1 marks an object that belongs to no task. It still goes through the hiding and
        // the sound, but stores no flag and opens no popup.
        vase = &touchTask("Vase", -1);
        shelf = &make("Shelf");
        vase->disableObjectsOnCompletion = {shelf};
        vase->object().addComponent<AudioSource>().clip = {"audio/vase.wav"};
    });
    vase->Pickitem();
    EXPECT_FALSE(vase->object().activeSelf());
    EXPECT_FALSE(shelf->activeSelf());
    EXPECT_EQ(engine.service<AudioSystem>().playCount(), 1u);
    // Flags are stored under "Task" followed by the number, so a completion of -1 would have left
    // this key behind.
    EXPECT_FALSE(engine.prefs().hasKey("Task-1"));
    EXPECT_FALSE(hud->popupTaskComplete->activeSelf());
}

TEST_F(TaskTest, TheEffectCallAfterCompletionShowsNothing) {
    Task* door = nullptr;
    SceneObject* sparkle = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 1);
        sparkle = &make("Sparkle");
        sparkle->setActive(false);
        // The effect is fully configured, with the switch on, an object to show and a delay, so
        // the hidden sparkle is not just the result of a missing setting.
        door->showEffectOnDiabling = true;
        door->effectOnDiable = sparkle;
        door->disableAffterTime = 0.5f;
    });
    door->Pickitem();
    // One second is well past the 0.5 s delay, so the delayed call has come due by the time of the
    // checks.
    advance(1.0);
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_FALSE(engine.log().contains(LogLevel::Error, "invoke"))
        << "DiableWithEffect is a registered handler";
}

TEST_F(TaskTest, SetUpHidesTasksDoneInAnEarlierRunWithTheirObjects) {
    struct Case {
        const char* what;
        int taskNumber;
        const char* storedKey; ///< set to 1 before the level loads, if any
        bool hidden;
    };
    // The last row stores a flag under the very key that -1 would produce. The object must stay
    // visible, so set-up may not treat -1 as a task that can be done.
    const Case cases[] = {
        {"done", 2, "Task2", true},
        {"open", 2, nullptr, false},
        {"another task done", 2, "Task1", false},
        {"no task, even with a Task-1 flag", -1, "Task-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        // The flag has to be stored before the build, because set-up reads it while the level
        // loads.
        if (c.storedKey) level.engine.prefs().setInt(c.storedKey, 1);
        Task* task = nullptr;
        SceneObject* listed = nullptr;
        level.buildItems([&] {
            task = &level.touchTask("Door", c.taskNumber);
            listed = &level.make("Keys");
            // The list is filled inside the build lambda so that it is in place when set-up hides
            // the objects. No call on the task follows.
            task->disableObjectsOnCompletion = {listed};
        });
        EXPECT_EQ(task->object().activeSelf(), !c.hidden);
        EXPECT_EQ(listed->activeSelf(), !c.hidden);
    }
}

TEST_F(TaskTest, SetUpFindsTheObjectsOwnRigidBody) {
    Task* door = nullptr;
    SceneObject* item = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 1);
        item = &carried("Ball");
    });
    // The touch task is built without a body, so the field stays null, and code that uses it has
    // to allow for that.
    EXPECT_EQ(door->rigidbody.get(), nullptr);
    EXPECT_EQ(item->component<Task>()->rigidbody.get(), item->component<Rigidbody>());
}

TEST_F(TaskTest, ACompletedTaskIsGoneAfterTheLevelLoadsAgain) {
    Task* door = nullptr;
    SceneObject* keys = nullptr;
    buildItems([&] {
        door = &touchTask("Door", 1);
        keys = &make("Keys");
        door->disableObjectsOnCompletion = {keys};
    });
    enter(door->object());
    // The second half depends on the flag stored here, so the test stops if the touch did not
    // complete the task.
    ASSERT_EQ(flag(1), 1);
    // The same door is built again in a fresh scene, and both pointers are reassigned because the
    // old objects went with the old level. The stored flag survives the reload and hides the new
    // pair.
    buildItems([&] {
        door = &touchTask("Door", 1);
        keys = &make("Keys");
        door->disableObjectsOnCompletion = {keys};
    });
    EXPECT_FALSE(door->object().activeSelf());
    EXPECT_FALSE(keys->activeSelf());
}

// The trigger path looks at the tag of the entering collider's own object. A parent tagged as the
// player does not count.
TEST_F(TaskTest, OnlyAPlayerTaggedColliderEnteringCompletesATouchTask) {
    struct Case {
        const char* what;
        const char* ownTag;
        const char* rootTag;
        bool completes;
    };
    const Case cases[] = {
        {"the player's collider", "Player", "Untagged", true},
        {"a collider below the player rig, untagged itself", "Untagged", "Player", false},
        {"anything else", "Glass", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        Task* door = nullptr;
        level.buildItems([&] { door = &level.touchTask("Door", 1); });
        SceneObject& rig = level.engine.createObject("Rig");
        rig.tag = c.rootTag;
        // The collider goes on a child of the rig, so the object's own tag and the tag above it
        // can be set independently for each row.
        SceneObject& part = level.engine.createObject("Foot", &rig);
        part.tag = c.ownTag;
        door->onTriggerEnter(part.addComponent<BoxCollider>());
        EXPECT_EQ(level.flag(1), c.completes ? 1 : 0);
    }
}

// The collision path has two ways to accept: the object hit is tagged as the player, or the task
// object itself hangs below the player. In the second case the tag of the other object does not
// matter.
TEST_F(TaskTest, TheCollisionPathAcceptsThePlayerOrAnObjectHangingBelowTheRig) {
    struct Case {
        const char* what;
        const char* hitTag;
        bool belowRig;
        bool completes;
    };
    const Case cases[] = {
        {"bumped by the player", "Player", false, true},
        {"hanging below the player rig, bumping anything", "Untagged", true, true},
        {"bumped by something else", "Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        Task* task = nullptr;
        level.buildItems([&] {
            task = &level.touchTask("Lamp", 1);
            // Parenting the lamp under the player covers the second way. The other object stays
            // untagged in that row, so only the lamp's place in the hierarchy can complete the
            // task.
            if (c.belowRig) task->object().setParent(*level.player);
        });
        SceneObject& other = level.engine.createObject("Other");
        other.tag = c.hitTag;
        Contact contact;
        // The contact is filled in by hand with just the collider and its object, so no physics
        // step is needed.
        contact.collider = &other.addComponent<BoxCollider>();
        contact.object = &other;
        task->onCollisionBegin(contact);
        EXPECT_EQ(level.flag(1), c.completes ? 1 : 0);
    }
}

TEST_F(TaskTest, TouchedItemsAreOfferedOnThePickupButton) {
    struct Case {
        const char* what;
        bool carriedInHand;
        bool somethingInHand; ///< a hidden item hangs under the hand anchor
        bool byCollision;
        bool offered;
    };
    // One row is refused: a carried item touched through a trigger while the hand anchor has a
    // child. Pickup tasks are offered whatever the hand holds, and the collision path makes the
    // offer without regard to the hand.
    const Case cases[] = {
        {"pickup task, trigger", false, false, false, true},
        {"pickup task, trigger, hand full", false, true, false, true},
        {"carried item, trigger, empty hand", true, false, false, true},
        {"carried item, trigger, hidden item in hand", true, true, false, false},
        {"carried item, collision, hidden item in hand", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        Task* task = nullptr;
        level.buildItems([&] { task = &level.taskObject("Cup", 1, true, c.carriedInHand); });
        // The child is inactive, yet the hand counts as occupied, so the check cannot rely on
        // visible items alone.
        if (c.somethingInHand) level.engine.createObject("Hidden", level.hand).setActive(false);
        c.byCollision ? level.bump(task->object()) : level.enter(task->object());
        EXPECT_EQ(level.pickupButton->activeSelf(), c.offered);
        EXPECT_EQ(pickupItem::_itemToPic.get().get(), c.offered ? &task->object() : nullptr);
        if (c.offered) {
            // The flag tells the picker whether the item stays with the player: true for a carried
            // item, false for a pickup task. It is compared only when an offer was made.
            EXPECT_EQ(level.picker->_showAfterPick, c.carriedInHand);
        }
        EXPECT_EQ(level.flag(1), 0) << "an offer completes nothing";
    }
}

TEST_F(TaskTest, LeavingAnyTaskObjectHidesThePickupButtonButKeepsTheLastOffer) {
    Task* cup = nullptr;
    Task* plate = nullptr;
    buildItems([&] {
        cup = &pickupTask("Cup", 1);
        plate = &pickupTask("Plate", 2);
    });
    enter(cup->object());
    enter(plate->object());
    // The plate was touched last and is still being touched, but leaving the cup hides the button
    // all the same. The stored offer remains the plate.
    cup->onTriggerExit(*body);
    EXPECT_FALSE(pickupButton->activeSelf());
    EXPECT_EQ(pickupItem::_itemToPic.get().get(), &plate->object());
    enter(plate->object());
    // The contact is empty, so the handler must not depend on any of its fields.
    plate->onCollisionEnd(Contact{});
    EXPECT_FALSE(pickupButton->activeSelf()) << "a collision end hides it too, whatever ended";
}

TEST_F(TaskTest, AThrownTaskObjectDamagesGlassByThreeTimesItsSpeed) {
    struct Case {
        const char* what;
        const char* tag;
        bool breakable;
        float speed;
        float healthAfter; ///< of a pane of 20
    };
    // A pane starts at 20 and loses three times the speed: 4 m/s leaves 20 - 12 = 8, and 10 m/s
    // leaves 20 - 30 = -10. Health is not clamped at zero, and a pane at or below zero counts as
    // broken.
    const Case cases[] = {
        {"glass, 4 m/s", "Glass", true, 4.0f, 8.0f},
        {"glass, 10 m/s breaks it", "Glass", true, 10.0f, -10.0f},
        {"not glass", "Untagged", true, 4.0f, 20.0f},
        {"glass without a breakable object", "Glass", false, 4.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ItemsLevel level;
        SceneObject* ball = nullptr;
        SceneObject* pane = nullptr;
        level.buildItems([&] {
            ball = &level.carried("Ball");
            pane = &level.make("Pane");
            pane->tag = c.tag;
            pane->addComponent<BoxCollider>();
            if (c.breakable) pane->addComponent<BreakableObject>().health = 20.0f;
        });
        // The body and the contact get the same speed, so the expected damage is the same
        // whichever of the two is read.
        ball->component<Rigidbody>()->velocity = {0.0f, 0.0f, c.speed};
        Contact contact;
        contact.collider = pane->component<BoxCollider>();
        contact.object = pane;
        contact.velocity = {0.0f, 0.0f, c.speed};
        ball->component<Task>()->onCollisionBegin(contact);
        // The last row has no breakable object, so it skips the health checks and is judged by the
        // log and the button alone.
        if (auto* glass = pane->component<BreakableObject>()) {
            EXPECT_FLOAT_EQ(glass->health, c.healthAfter);
            EXPECT_EQ(glass->broken, c.healthAfter <= 0.0f);
        }
        // The line must appear exactly when the tag is Glass, even for a pane that cannot break.
        // The tag is wrapped in a string so that the text is compared and not the pointers.
        EXPECT_EQ(test::hasDebugLine(level.engine.log(), floatText(c.speed)), std::string(c.tag) == "Glass")
            << "the speed is logged on hitting glass";
        EXPECT_FALSE(level.pickupButton->activeSelf()) << "glass is not the player: nothing is offered";
    }
}

TEST_F(TaskTest, ATaskObjectWithoutABodyLeavesGlassAlone) {
    Task* door = nullptr;
    BreakableObject* glass = nullptr;
    buildItems([&] {
        // A touch task has no rigid body, so there is no thrown speed from which to work out
        // damage.
        door = &touchTask("Door", 1);
        SceneObject& pane = make("Pane");
        pane.tag = "Glass";
        glass = &pane.addComponent<BreakableObject>();
    });
    Contact contact;
    contact.object = &glass->object();
    door->onCollisionBegin(contact);
    // The pane's health is not set in this test, so 10 is its default, and it must come through
    // the contact unchanged.
    EXPECT_FLOAT_EQ(glass->health, 10.0f);
    // The pane is not the player and the door does not hang below the rig, so the contact does not
    // complete the task either.
    EXPECT_EQ(flag(1), 0);
}

} // namespace
} // namespace qf
