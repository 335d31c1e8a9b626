/*
 * Checks what a click on a button runs and how bad bindings are reported. A binding names a target
 * component, a handler and an optional argument; the kind of the argument selects the handler.
 * Clicks go through the event system, and the probe on the target notes each call as text so that
 * order and arguments can be compared. A binding that fails at click time is logged and the others
 * still run, while validate finds such bindings beforehand without calling anything.
 */
#include "UiTestWorld.h"
#include "app/EngineAssembly.h"

#include "platform/core/ComponentType.h"
#include "platform/scene/SceneRefCodec.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;

// Button and target are separate objects under one canvas, so each binding reaches across the
// scene. The path "Canvas/Button" in the expected log messages comes from the names given here.
struct UiButtonBindings : ::testing::Test {
    UiWorld w;
    SceneObject& target = w.engine.createObject("Target", &w.canvas);
    UiProbe& probe = target.addComponent<UiProbe>();
    SceneObject& object = w.rectObject("Button", w.canvas, {640, 360}, {200, 100});
    UiButton& button = object.addComponent<UiButton>();

    bool click() { return w.engine.service<EventSystem>().click(object); }
    // Looks for a part of the message only, so a test can leave out wording it does not depend on.
    bool loggedError(std::string_view fragment) { return w.engine.log().contains(LogLevel::Error, fragment); }
};

TEST_F(UiButtonBindings, BindingsRunInOrderThenListeners) {
    // Listeners are added before and after the bindings on purpose: the bindings still run first,
    // and within each group the order of adding holds.
    button.addListener([&] { probe.calls.push_back("listener 1"); });
    button.onClick.push_back({&probe, "Pong", nullptr});
    button.onClick.push_back({&probe, "Ping", nullptr});
    button.addListener([&] { probe.calls.push_back("listener 2"); });
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, (Calls{"Pong", "Ping", "listener 1", "listener 2"}));
}

TEST_F(UiButtonBindings, ArgumentPicksTheHandlerOfItsKind) {
    struct Case {
        std::string handler;
        Json argument;
        std::string call;
    };
    // Take is overloaded, so 3 reaches the int version and 2.5 the float version. A null argument
    // means the handler is called without one.
    const Case cases[] = {
        {"Take", 3, "int 3"},        {"Take", 2.5, "float 2.500000"}, {"Take", "go", "string go"},
        {"Take", true, "bool true"}, {"Ping", nullptr, "Ping"},       {"Count", -4, "count -4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.dump());
        probe.calls.clear();
        // Assigning replaces the whole list, which leaves only this case's binding to run.
        button.onClick = {{&probe, c.handler, c.argument}};
        std::vector<std::string> problems;
        // The same binding must pass validation and then run, so the two agree on what is
        // acceptable.
        button.validate(problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_TRUE(click());
        EXPECT_EQ(probe.calls, Calls{c.call});
    }
    EXPECT_FALSE(w.engine.log().contains(LogLevel::Error, ""));
}

TEST_F(UiButtonBindings, FailingBindingIsLoggedAndTheRestStillRun) {
    // Count takes an int and gets a string, so this binding fails when it is called.
    button.onClick.push_back({&probe, "Count", "three"});
    button.onClick.push_back({&probe, "Ping", nullptr});
    button.addListener([&] { probe.calls.push_back("listener"); });
    // The click still counts as carried out although its first binding failed.
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, (Calls{"Ping", "listener"}));
    EXPECT_TRUE(loggedError("ui: button \"Canvas/Button\" onClick[0] UiProbe.Count: argument 1"));
}

TEST_F(UiButtonBindings, BindingWhoseTargetWasDestroyedIsLoggedAndSkipped) {
    SceneObject& other = w.engine.createObject("Other", &w.canvas);
    auto& gone = other.addComponent<UiProbe>();
    button.onClick.push_back({&gone, "Ping", nullptr});
    button.onClick.push_back({&probe, "Ping", nullptr});
    w.engine.destroy(other);
    w.engine.runFrame(1.0 / 60.0);
    // The binding stays in the list after its target is destroyed. It is noticed during the click,
    // logged under its index 0, and the next binding runs.
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, Calls{"Ping"});
    EXPECT_TRUE(loggedError("ui: button \"Canvas/Button\" onClick[0]: its target is gone"));
}

TEST_F(UiButtonBindings, ListenerAddedDuringAClickRunsFromTheNextClick) {
    button.addListener([&] {
        probe.calls.push_back("first");
        // Enough additions to move the list's storage while it is being walked.
        for (int i = 0; i < 8; ++i) button.addListener([&] { probe.calls.push_back("added"); });
    });
    // The eight listeners added by the first one are not part of the click under way.
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, Calls{"first"});
    probe.calls.clear();
    // Drops the first listener together with the eight it added, so only the new one is heard
    // next.
    button.removeAllListeners();
    button.addListener([&] { probe.calls.push_back("again"); });
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, Calls{"again"});
}

TEST_F(UiButtonBindings, ValidateNamesEachBadBinding) {
    struct Case {
        const char* name;
        bool hasTarget;
        std::string handler;
        Json argument;
        std::string problem; ///< empty: none
    };
    // Handlers are looked up by name and argument kind together: "Take" exists, but not for a
    // list, and "Count" exists, but not without an argument. Each problem is a fragment that has
    // to appear in the one message reported.
    const Case cases[] = {
        {"fine without argument", true, "Ping", nullptr, ""},
        {"fine with an int", true, "Take", 3, ""},
        {"fine with a float", true, "Take", 1.5, ""},
        {"no target", false, "Ping", nullptr, "onClick[0]: names no target"},
        {"no handler name", true, "", nullptr, "onClick[0]: names no handler"},
        {"missing handler", true, "Pingg", nullptr, "onClick[0]: UiProbe has no handler \"Pingg\""},
        {"wrong kind", true, "Count", "three",
         "UiProbe has no handler \"Count\" taking a string (it has Count(int))"},
        {"argument for a handler without", true, "Ping", 1, "\"Ping\" taking an integer"},
        {"no argument for a handler with one", true, "Count", nullptr, "\"Count\" taking no argument"},
        {"no overload of that kind", true, "Take", Json::array({1, 2}), "taking a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button.onClick = {{c.hasTarget ? &probe : nullptr, c.handler, c.argument}};
        std::vector<std::string> problems;
        button.validate(problems);
        if (c.problem.empty()) {
            // Prints the unexpected message on failure. The inner check is needed because the list
            // has no first element when all is well.
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

TEST_F(UiButtonBindings, ValidateReportsEveryBadBindingByIndex) {
    // The good binding comes first, so the reported indexes 1 and 2 must be positions in the list
    // and not a count of the problems.
    button.onClick = {{&probe, "Ping", nullptr}, {&probe, "Nope", nullptr}, {nullptr, "Ping", nullptr}};
    std::vector<std::string> problems;
    button.validate(problems);
    ASSERT_EQ(problems.size(), 2u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(problems[0].rfind("onClick[1]: ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("onClick[2]: ", 0), 0u) << problems[1];
}

TEST_F(UiButtonBindings, BindingsReadFromSceneDataReachTheirHandler) {
    // The two entries use both forms of a target: a path with a component type, and a bare path.
    // The second also leaves out its argument, which must decode to null.
    const Json onClick = Json::parse(R"([
        {"target": {"path": "Canvas/Target", "type": "UiProbe"}, "handler": "Take", "argument": 7},
        {"target": "Canvas/Target", "handler": "Ping"}
    ])");
    // Paths are resolved against the objects living in this engine, so the target has to exist
    // before decoding.
    SceneRefCodec refs(liveSceneRoots(w.engine));
    auto error = button.type().field("onClick")->decode(&button, onClick, refs);
    // A result that tests true is an error, and it carries where in the data decoding failed and
    // why.
    ASSERT_FALSE(error) << error->pointer << ": " << error->reason;
    ASSERT_EQ(button.onClick.size(), 2u);
    EXPECT_EQ(button.onClick[0].target.get(), &probe);
    EXPECT_TRUE(button.onClick[1].argument.is_null());
    EXPECT_TRUE(click());
    EXPECT_EQ(probe.calls, (Calls{"int 7", "Ping"}));
}

TEST(UiComponentsRegistered, EveryEngineKnowsTheUiTypesAndTheirFields) {
    const std::pair<const char*, const char*> fields[] = {
        {"Canvas", "referenceSize"},  {"UiRect", "anchoredPosition"},
        {"UiText", "text"},           {"UiText", "alignment"},
        {"UiImage", "fillAmount"},    {"UiImage", "raycastTarget"},
        {"UiButton", "interactable"}, {"UiButton", "onClick"},
        {"CanvasGroup", "alpha"},     {"CanvasGroup", "ignoreParentGroups"},
    };
    // A plain engine without the test world, so the types must have been registered by the
    // engine's own setup.
    GameEngine engine({.echoLog = false});
    for (const auto& [type, field] : fields) {
        SCOPED_TRACE(std::string(type) + "." + field);
        const ComponentType* t = engine.types().find(type);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->field(field), nullptr);
        EXPECT_NE(t->create, nullptr);
    }
}

} // namespace
} // namespace qf::test
