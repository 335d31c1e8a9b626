// The lifecycle order and the activation rules the game relies on.
#include "app/EngineAssembly.h"
#include "platform/core/Ref.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qf {
namespace {

// Filled by every recorder in call order and cleared by the fixture before each test.
std::vector<std::string> calls;

/// Records each hook as "name.hook"; optionally toggles another object from onCreate.
class Recorder : public Component {
public:
    std::string label; ///< defaults to the object's name, for hooks that run inside addComponent
    Ref<SceneObject> toggleOnCreate;
    bool toggleTo = false;

    std::string tag() const { return label.empty() ? object().name : label; }

    // The entry is written before the toggle, so hooks set off by the toggle land between this
    // object's create and its enable.
    void onCreate() override {
        calls.push_back(tag() + ".create");
        if (auto* o = toggleOnCreate.get()) o->setActive(toggleTo);
    }
    void onEnable() override { calls.push_back(tag() + ".enable"); }
    void onStart() override { calls.push_back(tag() + ".start"); }
    void onUpdate() override { calls.push_back(tag() + ".update"); }
    void onLateUpdate() override { calls.push_back(tag() + ".late"); }
    void onDisable() override { calls.push_back(tag() + ".disable"); }
    void onDestroy() override { calls.push_back(tag() + ".destroy"); }
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() { calls.clear(); }

    // The label is set only after addComponent returns. That is early enough while a scene is
    // being built, but on a live object create and enable have already been recorded under the
    // object's name.
    Recorder& recorder(SceneObject& o, std::string label) {
        auto& r = o.addComponent<Recorder>();
        r.label = std::move(label);
        return r;
    }
};

// Each component gets create and enable as a pair before the next component's create. Start,
// update and late update instead go through all the live components one hook at a time.
TEST_F(LifecycleTest, LoadRunsCreateAndEnableInFileOrderThenStartBeforeFirstUpdate) {
    SceneObject& a = make("A");
    recorder(a, "a1");
    recorder(a, "a2");
    SceneObject& child = make("Child", &a);
    recorder(child, "c");
    SceneObject& off = make("Off");
    off.setActive(false);
    recorder(off, "off");
    EXPECT_TRUE(calls.empty()) << "nothing runs while a scene is being built";

    install();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.create", "a1.enable", "a2.create", "a2.enable", "c.create",
                                               "c.enable"}));
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.start", "a2.start", "c.start", "a1.update", "a2.update",
                                               "c.update", "a1.late", "a2.late", "c.late"}));
    calls.clear();
    // The inactive object was passed over at load, so its create is still due and comes with its
    // first activation.
    off.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"off.create", "off.enable"}))
        << "activation runs hooks in the call";
}

// Whether an object is live is decided when the load pass reaches it, not when the pass begins.
TEST_F(LifecycleTest, LoadPassSeesObjectsAsEarlierCreatesLeftThem) {
    SceneObject& first = make("First");
    SceneObject& later = make("Later");
    SceneObject& dormant = make("Dormant");
    dormant.setActive(false);
    recorder(later, "later");
    recorder(dormant, "dormant");
    auto& r = recorder(first, "first");
    r.toggleOnCreate = &later; // deactivates Later before the pass reaches it
    auto& r2 = first.addComponent<Recorder>();
    r2.label = "first2";
    r2.toggleOnCreate = &dormant;
    r2.toggleTo = true; // activates Dormant, which runs its hooks at once
    install();
    // Dormant's hooks are nested inside first2's create. The pass does not run them again on
    // reaching Dormant, and Later, switched off in time, gets none.
    EXPECT_EQ(calls, (std::vector<std::string>{"first.create", "first.enable", "first2.create",
                                               "dormant.create", "dormant.enable", "first2.enable"}));
    calls.clear();
    frames(1);
    // An object that has not been live must get no frame hooks either; its start comes only after
    // the activation below.
    for (const auto& call : calls) EXPECT_EQ(call.find("later"), std::string::npos) << call;
    later.setActive(true);
    frames(1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "later.start"), calls.end());
}

TEST_F(LifecycleTest, EnabledFlagRunsHooksAtOnceAndStopsFrameHooksOnly) {
    SceneObject& a = make("A");
    auto& r = recorder(a, "r");
    install();
    frames(1);
    calls.clear();
    r.setEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
    // Setting the same value again runs no hook, so the count below stays at one through this call
    // and both frames.
    r.setEnabled(false);
    frames(2);
    EXPECT_EQ(calls.size(), 1u) << "a disabled component gets no frame hooks";
    r.setEnabled(true);
    EXPECT_EQ(calls.back(), "r.enable");
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.update", "r.late"})) << "onStart runs once only";
}

// Only the parent's component is live when the parent goes inactive: one child's component is
// disabled by hand and the other child is inactive itself. Neither gets a hook when the parent
// goes off or comes back.
TEST_F(LifecycleTest, DeactivatingAParentDisablesEverythingBelowThatWasLive) {
    SceneObject& parent = make("P");
    SceneObject& child = make("C", &parent);
    SceneObject& offChild = make("Off", &parent);
    offChild.setActive(false);
    recorder(parent, "p");
    auto& c = recorder(child, "c");
    recorder(offChild, "off");
    install();
    c.setEnabled(false);
    calls.clear();
    parent.setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.disable"}));
    calls.clear();
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.enable"})) << "no second create, disabled child stays off";
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectGetsNoStartUntilActive) {
    // The object itself is named "r" because the component is added to a live scene, where its
    // hooks run before a label could be set.
    SceneObject& a = make("r");
    install();
    a.addComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}))
        << "addComponent runs hooks in the call";
    calls.clear();
    // Switched off before any frame has run, so onStart is still owed; it comes in the first frame
    // after the object is active again.
    a.setActive(false);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"})) << "no start while its object is inactive";
    calls.clear();
    a.setActive(true);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

// The doomed objects still get a full frame, first start included. At its end the whole tree is
// disabled, parent first, and only then destroyed in the same order.
TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadNone) {
    SceneObject& a = make("A");
    SceneObject& child = make("Child", &a);
    recorder(a, "a");
    auto& c = recorder(child, "c");
    install();
    // One reference each to an object, a component and a node: the parent's removal has to clear
    // the last two as well, since they belong to the child.
    Ref<SceneObject> objectRef = &a;
    Ref<Recorder> componentRef = &c;
    Ref<Node> nodeRef = &child.node();
    engine.destroy(a);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    calls.clear();
    frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.start", "c.start", "a.update", "c.update", "a.late", "c.late",
                                        "a.disable", "c.disable", "a.destroy", "c.destroy"}));
}

// 29 frames fall just short of the 0.5 s and one more reaches it. The 30 frames at time scale 0 in
// between count for nothing.
TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    SceneObject& a = make("A");
    install();
    Ref<SceneObject> ref = &a;
    engine.destroy(a, 0.5);
    frames(29);
    EXPECT_TRUE(ref);
    engine.clock().setTimeScale(0.0);
    frames(30);
    EXPECT_TRUE(ref) << "time scale 0 stalls a delayed destroy";
    engine.clock().setTimeScale(1.0);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentRemovesOnlyIt) {
    SceneObject& a = make("A");
    auto& r1 = recorder(a, "one");
    recorder(a, "two");
    install();
    engine.destroy(r1);
    frames(1);
    ASSERT_EQ(a.components().size(), 1u);
    // The cast holds because only recorders were added to this object.
    EXPECT_EQ(static_cast<Recorder&>(*a.components()[0]).label, "two");
}

// The two requests may come in either order and must still lead to one disable and one destroy.
// Each pass makes a new object and clears the calls after installing, so nothing from the load or
// the earlier pass is counted.
TEST_F(LifecycleTest, AComponentDestroyedWithItsObjectInOneFrameGetsOnDestroyOnce) {
    for (bool componentFirst : {true, false}) {
        SceneObject& a = make("A");
        auto& r = recorder(a, "r");
        install();
        calls.clear();
        if (componentFirst) engine.destroy(r);
        engine.destroy(a);
        if (!componentFirst) engine.destroy(r);
        frames(1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.destroy"), 1)
            << "component first: " << componentFirst;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.disable"), 1)
            << "component first: " << componentFirst;
    }
}

/// Moves its own object to the kept set from onCreate, as a manager that lives for the run does.
class KeepsItself : public Component {
public:
    // This takes the object out of the scene's children while the load pass is still going through
    // them.
    void onCreate() override {
        calls.push_back(object().name + ".create");
        engine().keepAcrossLoads(object());
    }
};

// When Manager leaves place 0, Sibling moves up into it, and a pass that simply went on to place 1
// would miss Sibling. The second pair checks the same at the end of the list. KeepsItself records
// only its create, so no enable entry is expected for it.
TEST_F(LifecycleTest, AnObjectKeptFromItsOwnCreateDoesNotCostItsNextSiblingItsWake) {
    make("Manager").addComponent<KeepsItself>();
    recorder(make("Sibling"), "sibling");
    make("Second").addComponent<KeepsItself>();
    recorder(make("Last"), "last");
    install();
    EXPECT_EQ(calls, (std::vector<std::string>{"Manager.create", "sibling.create", "sibling.enable",
                                               "Second.create", "last.create", "last.enable"}));
    EXPECT_EQ(engine.keptRoot().children().size(), 2u);
}

// The first engine ends with the inner block, so the reference outlives the engine its object came
// from. An object in the same slot of a later engine must not be taken for the old one.
TEST(RefAcrossEngines, StaleRefFromAnEarlierEngineNeverResolves) {
    Ref<SceneObject> stale;
    {
        GameEngine first(EngineConfig{.echoLog = false});
        stale = &first.createObject("Thing");
        EXPECT_TRUE(stale);
    }
    GameEngine second(EngineConfig{.echoLog = false});
    second.createObject("Thing"); // likely reuses the same slot
    EXPECT_FALSE(stale);
}

} // namespace
} // namespace qf
