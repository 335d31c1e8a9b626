/*
 * Exercises the event system along two paths: scripted calls naming an object (click, press,
 * release), and pointer events queued at a position and delivered by the next engine frame. For a
 * queued press, a raycast finds the topmost target, the press goes to it or to the button around
 * it, and the release returns to that same object. A click follows only if the release is still
 * over that object and the pointer never went past the drag threshold. The results are read from
 * the buttons, from probe components that record what reached them, and from counters.
 */
#include "UiTestWorld.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace qf::test {
namespace {

constexpr double frame = 1.0 / 60.0;

// Canvas / Outer (group) / Inner (group) / Button (button, probe, listener).
struct GuardWorld : UiWorld {
    // The members depend on their order: each initializer uses the objects declared before it, and
    // the button component can be fetched only once its object has been built.
    SceneObject& outer = engine.createObject("Outer", &canvas);
    SceneObject& inner = engine.createObject("Inner", &outer);
    SceneObject& object = button("Button", inner);
    CanvasGroup& outerGroup = outer.addComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();
    UiButton& ui = *object.component<UiButton>();
    int listened = 0;
    GuardWorld() {
        // Counts clicks through a listener, apart from the count kept by the probe, so that both
        // ways of hearing a click are checked.
        ui.addListener([this] { ++listened; });
    }
};

TEST(EventSystemClick, RunsOnlyWhenTheButtonCanBeClicked) {
    struct Case {
        const char* name;
        std::function<void(GuardWorld&)> arrange;
        bool clicks;
    };
    // Each case changes one freshly built world before a single click. The guards sit on the
    // object, its ancestors, the button and the groups, and one refusal is enough to stop the
    // click.
    const Case cases[] = {
        {"clickable", [](GuardWorld&) {}, true},
        {"object inactive", [](GuardWorld& g) { g.object.setActive(false); }, false},
        {"parent inactive", [](GuardWorld& g) { g.outer.setActive(false); }, false},
        {"button disabled", [](GuardWorld& g) { g.ui.setEnabled(false); }, false},
        {"button not interactable", [](GuardWorld& g) { g.ui.interactable = false; }, false},
        {"group above not interactable", [](GuardWorld& g) { g.outerGroup.interactable = false; }, false},
        {"group on the object not interactable",
         [](GuardWorld& g) { g.object.addComponent<CanvasGroup>().interactable = false; }, false},
        {"inner group ignores the blocking one above",
         [](GuardWorld& g) {
             // The outer refusal is never reached, because the walk up from the button ends at the
             // inner group.
             g.outerGroup.interactable = false;
             g.innerGroup.ignoreParentGroups = true;
         },
         true},
        {"group ignoring its parents still blocks itself",
         [](GuardWorld& g) {
             // Ignoring parents cuts off only what lies above, so the group's own refusal still
             // counts.
             g.innerGroup.interactable = false;
             g.innerGroup.ignoreParentGroups = true;
         },
         false},
        {"disabled group does not block",
         [](GuardWorld& g) {
             // The refusal is set before the group is disabled, to show that it is the disabling
             // that lifts it.
             g.outerGroup.interactable = false;
             g.outerGroup.setEnabled(false);
         },
         true},
        {"reactivated object clicks again",
         [](GuardWorld& g) {
             g.object.setActive(false);
             g.object.setActive(true);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps settings and click counts from leaking into the next
        // one.
        GuardWorld g;
        c.arrange(g);
        // The return value has to agree with both counters, so a refused click must report false
        // and also run nothing.
        EXPECT_EQ(g.engine.service<EventSystem>().click(g.object), c.clicks);
        EXPECT_EQ(UiWorld::clicks(g.object), c.clicks ? 1 : 0);
        EXPECT_EQ(g.listened, c.clicks ? 1 : 0);
    }
}

TEST(EventSystemClick, ObjectWithoutAButtonIsNotClicked) {
    GuardWorld g;
    // The inner object has a group but no button. The button on its child is not clicked in its
    // place.
    EXPECT_FALSE(g.engine.service<EventSystem>().click(g.inner));
}

TEST(EventSystemPress, PressAndReleaseReachEveryLiveComponent) {
    UiWorld w;
    SceneObject& object = w.button("Drop", w.canvas, {100, 200}, {80, 40});
    // With the probe that came with the button, the object now carries three. The disabled one
    // shows that the hooks are delivered per component and not per object.
    auto& second = object.addComponent<UiProbe>();
    auto& disabled = object.addComponent<UiProbe>();
    disabled.setEnabled(false);
    auto& button = *object.component<UiButton>();

    w.engine.service<EventSystem>().press(object);
    EXPECT_TRUE(button.pressed);
    // Both enabled probes must see the same event. Its position is the centre the button was
    // placed at, as a scripted press has no pointer to take one from.
    for (UiProbe* p : {&UiWorld::probe(object), &second}) {
        ASSERT_EQ(p->downs.size(), 1u);
        EXPECT_EQ(p->downs[0].pressed.get(), &object);
        EXPECT_EQ(p->downs[0].pointerId, PointerEvent::scriptedPointer);
        EXPECT_FLOAT_EQ(p->downs[0].position.x, 100);
        EXPECT_FLOAT_EQ(p->downs[0].position.y, 200);
        EXPECT_TRUE(p->ups.empty());
    }
    w.engine.service<EventSystem>().release(object);
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(second.ups.size(), 1u);
    EXPECT_TRUE(disabled.downs.empty() && disabled.ups.empty());
    EXPECT_EQ(UiWorld::clicks(object), 0); // press and release by name are not a click
}

TEST(EventSystemPress, NonInteractableButtonIsNotShownPressedAndInactiveObjectsGetNothing) {
    UiWorld w;
    SceneObject& object = w.button("Drop", w.canvas);
    auto& button = *object.component<UiButton>();
    // Only the pressed look depends on being interactable.
    button.interactable = false;
    w.engine.service<EventSystem>().press(object);
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(UiWorld::probe(object).downs.size(), 1u); // the hook still runs

    object.setActive(false);
    w.engine.service<EventSystem>().press(object);
    w.engine.service<EventSystem>().release(object);
    // The count is still the one from the press before the object went inactive, so neither later
    // call reached the probe.
    EXPECT_EQ(UiWorld::probe(object).downs.size(), 1u);
    EXPECT_TRUE(UiWorld::probe(object).ups.empty());
}

// Queued pointer events ------------------------------------------------------------------------

struct EventSystemPointer : ::testing::Test {
    UiWorld w;
    EventSystem& events = w.engine.service<EventSystem>();

    // Queues both events before a single frame, so the press and the release are handled in order
    // within that frame.
    void tap(glm::vec2 at) {
        events.queuePointerDown(0, at);
        events.queuePointerUp(0, at);
        w.engine.runFrame(frame);
    }
};

TEST_F(EventSystemPointer, TopmostTargetIsTheLastInSceneOrder) {
    // Back spans x from 500 to 700 and Front from 600 to 800, so x = 650 lies on both and x = 520
    // on Back alone.
    SceneObject& back = w.button("Back", w.canvas, {600, 360}, {200, 100});
    SceneObject& front = w.button("Front", w.canvas, {700, 360}, {200, 100});
    tap({650, 360}); // both
    EXPECT_EQ(UiWorld::clicks(front), 1);
    EXPECT_EQ(UiWorld::clicks(back), 0);
    // The covered button gets no press either: an event goes to one target and does not pass
    // through to what lies under it.
    EXPECT_EQ(UiWorld::probe(back).downs.size(), 0u);
    tap({520, 360}); // back only
    EXPECT_EQ(UiWorld::clicks(back), 1);
    EXPECT_EQ(events.raycast({650, 360}), &front);
    EXPECT_EQ(events.raycast({100, 100}), nullptr);
}

TEST_F(EventSystemPointer, HitTestSkipsWhatCannotCatchThePointer) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& front)> arrange;
        bool frontHit;
    };
    // Both buttons lie under the tested point, and Front was created last. Whenever Front cannot
    // catch the pointer, the hit must fall through to Back, not come back empty.
    const Case cases[] = {
        {"front button", [](SceneObject&) {}, true},
        {"front inactive", [](SceneObject& f) { f.setActive(false); }, false},
        {"front button disabled", [](SceneObject& f) { f.component<UiButton>()->setEnabled(false); }, false},
        {"front under a group that does not block",
         [](SceneObject& f) { f.addComponent<CanvasGroup>().blocksRaycasts = false; }, false},
        {"disabled button but a raycast image",
         [](SceneObject& f) {
             // The image is a raycast target unless told otherwise, so it catches the pointer in
             // place of the disabled button.
             f.component<UiButton>()->setEnabled(false);
             f.addComponent<UiImage>();
         },
         true},
        {"disabled button and an image that is no target",
         [](SceneObject& f) {
             f.component<UiButton>()->setEnabled(false);
             f.addComponent<UiImage>().raycastTarget = false;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate world per case, since the one in the fixture would collect the buttons of all
        // the cases.
        UiWorld world;
        SceneObject& back = world.button("Back", world.canvas);
        SceneObject& front = world.button("Front", world.canvas);
        c.arrange(front);
        EXPECT_EQ(world.engine.service<EventSystem>().raycast({640, 360}), c.frontHit ? &front : &back);
    }
}

TEST_F(EventSystemPointer, ImageOnTopBlocksTheButtonBelowUnlessItIsNoTarget) {
    SceneObject& button = w.button("Button", w.canvas);
    SceneObject& cover = w.rectObject("Cover", w.canvas, {640, 360}, {400, 400});
    auto& image = cover.addComponent<UiImage>();
    // The cover has no button, yet its probe still gets the press and the release: being hit is
    // enough for the hooks.
    auto& coverProbe = cover.addComponent<UiProbe>();
    tap({640, 360});
    EXPECT_EQ(UiWorld::clicks(button), 0);
    EXPECT_EQ(coverProbe.downs.size(), 1u);
    EXPECT_EQ(coverProbe.ups.size(), 1u);
    // Once the image stops being a target, nothing on the cover catches the pointer and the same
    // tap reaches the button.
    image.raycastTarget = false;
    tap({640, 360});
    EXPECT_EQ(UiWorld::clicks(button), 1);
}

TEST_F(EventSystemPointer, IconInsideAButtonPressesTheButton) {
    SceneObject& button = w.button("Button", w.canvas);
    SceneObject& icon = w.engine.createObject("Icon", &button);
    auto& rect = icon.addComponent<UiRect>();
    rect.sizeDelta = {40, 40};
    icon.addComponent<UiImage>();
    // The raycast reports the icon itself. Passing the press on to the button around it is a later
    // step.
    EXPECT_EQ(events.raycast({640, 360}), &icon);
    // An id other than 0 shows that the pointer's own number is carried through to the probe.
    events.queuePointerDown(3, {640, 360});
    w.engine.runFrame(frame);
    EXPECT_TRUE(button.component<UiButton>()->pressed);
    ASSERT_EQ(UiWorld::probe(button).downs.size(), 1u);
    EXPECT_EQ(UiWorld::probe(button).downs[0].pointerId, 3);
    // The release is about 5.4 away from the press and still over the 40 x 40 icon, so it counts
    // as a click on the button.
    events.queuePointerUp(3, {645, 362});
    w.engine.runFrame(frame);
    EXPECT_FALSE(button.component<UiButton>()->pressed);
    EXPECT_EQ(UiWorld::clicks(button), 1);
}

TEST_F(EventSystemPointer, ClickNeedsTheReleaseWithinTheDragThreshold) {
    struct Case {
        const char* name;
        int threshold;
        std::vector<glm::vec2> moves; ///< the last one is where the pointer goes up
        bool clicks;
    };
    const glm::vec2 start{640, 360};
    // Distances are measured from the press: {646, 368} is 6 and 8 away, exactly 10, and still
    // clicks, while 10.5 does not. In "out and back" the pointer ends where it began, but having
    // once been 30 away it stays a drag. With a threshold of 40 the same path is a click.
    const Case cases[] = {
        {"still", 10, {start}, true},
        {"a small wobble", 10, {{645, 360}, {643, 362}}, true},
        {"exactly the threshold", 10, {{646, 368}}, true},
        {"past the threshold", 10, {{650.5f, 360}}, false},
        {"out and back", 10, {{670, 360}, start}, false},
        {"a larger threshold", 40, {{670, 360}, start}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld world;
        SceneObject& button = world.button("Button", world.canvas);
        EventSystem& ev = world.engine.service<EventSystem>();
        ev.dragThreshold = c.threshold;
        ev.queuePointerDown(0, start);
        // Stops before the last position, which is used for the release. A case with one position
        // therefore queues no move at all.
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) ev.queuePointerMove(0, c.moves[i]);
        ev.queuePointerUp(0, c.moves.back());
        world.engine.runFrame(frame);
        UiProbe& probe = UiWorld::probe(button);
        ASSERT_EQ(probe.ups.size(), 1u); // the release comes either way
        // The release tells the component whether it ended a drag, and that flag is the exact
        // opposite of a click here.
        EXPECT_EQ(probe.ups[0].dragging, !c.clicks);
        EXPECT_EQ(UiWorld::clicks(button), c.clicks ? 1 : 0);
    }
}

TEST_F(EventSystemPointer, ReleaseGoesToThePressedObjectAndClicksNothingElsewhere) {
    SceneObject& left = w.button("Left", w.canvas, {300, 360}, {100, 100});
    SceneObject& right = w.button("Right", w.canvas, {305, 500}, {100, 100});
    // The release is about 140 away from the press. A threshold this large rules out dragging, so
    // the missing click can only come from releasing over another object.
    events.dragThreshold = 1000;
    events.queuePointerDown(0, {300, 360});
    events.queuePointerUp(0, {305, 500});
    w.engine.runFrame(frame);
    EXPECT_EQ(UiWorld::probe(left).ups.size(), 1u);
    EXPECT_TRUE(UiWorld::probe(right).downs.empty() && UiWorld::probe(right).ups.empty());
    EXPECT_EQ(UiWorld::clicks(left) + UiWorld::clicks(right), 0);
}

TEST_F(EventSystemPointer, PointerThatHitNothingAndObjectHiddenWhileDownDeliverNothing) {
    SceneObject& button = w.button("Button", w.canvas);
    // This tap lands beside the button. The single press counted below shows that it delivered
    // nothing.
    tap({10, 10});
    events.queuePointerDown(0, {640, 360});
    w.engine.runFrame(frame);
    ASSERT_EQ(UiWorld::probe(button).downs.size(), 1u);
    // Hides the object between press and release, while the pointer is still held on it.
    button.setActive(false);
    EXPECT_FALSE(button.component<UiButton>()->pressed); // cleared when it went inactive
    events.queuePointerUp(0, {640, 360});
    w.engine.runFrame(frame);
    // Being active again afterwards does not bring the lost release or the click back.
    button.setActive(true);
    EXPECT_TRUE(UiWorld::probe(button).ups.empty());
    EXPECT_EQ(UiWorld::clicks(button), 0);
}

TEST_F(EventSystemPointer, QueuedEventsWaitForTheInputPhase) {
    SceneObject& button = w.button("Button", w.canvas);
    events.queuePointerDown(0, {640, 360});
    events.queuePointerUp(0, {640, 360});
    // Queuing alone runs nothing; the click appears only once a frame has been run.
    EXPECT_EQ(UiWorld::clicks(button), 0);
    w.engine.runFrame(frame);
    EXPECT_EQ(UiWorld::clicks(button), 1);
    w.engine.runFrame(frame);
    EXPECT_EQ(UiWorld::clicks(button), 1); // delivered once
}

} // namespace
} // namespace qf::test
