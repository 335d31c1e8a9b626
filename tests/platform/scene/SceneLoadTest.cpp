// Loading and switching scenes: the load order, plain and background loads, build indices,
// unknown names, failed loads and objects kept across loads.

#include "app/EngineAssembly.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneScenes.h"
#include "platform/scene/SceneTestFixture.h"

#include <algorithm>
#include <functional>

namespace qf::test {
namespace {

// Writes the three scenes before each test. The tests count on their places in the build list:
// First is 0, Second is 1 and Broken, which cannot be built, is 2. Plain and background loads take
// effect during frame(), while loadNow() is finished when it returns.
class SceneLoad : public SceneFixture {
protected:
    SceneLoad() {
        writeScene("First", firstScene);
        writeScene("Second", secondScene);
        writeScene("Broken", brokenScene);
    }
    // Goes through engine_ at each call and keeps no reference, so it must not be used while
    // engine_ is empty.
    SceneManager& scenes() { return engine_->service<SceneManager>(); }
    void frame() { engine_->runFrame(1.0 / 60.0); }
    // Clears the journal after loading, so a test sees just what happens from then on. A failed
    // ASSERT here leaves this helper but not the test that called it.
    void loadFirst() {
        ASSERT_TRUE(scenes().loadNow("First").empty());
        takeJournal();
    }
};

// Finds the first occurrence. A missing entry gives -1, which is less than any real index, so an
// order check says something only when the earlier entry is known to be there.
std::ptrdiff_t indexOf(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
}

bool holds(const std::vector<std::string>& journal, const std::string& entry) {
    return indexOf(journal, entry) >= 0;
}

// A component is enabled right after its own creation, not after the whole scene is created. B has
// two create entries but just one enable, and C, which is inactive, does not appear at all.
TEST_F(SceneLoad, SetsEveryFieldBeforeTheFirstOnCreateAndRunsHooksInFileOrder) {
    ASSERT_TRUE(scenes().loadNow("First").empty());
    // A's peer is D, the last object: its count is already set when A is created.
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"create:A", "peer.count=7:A", "enable:A", "create:B", "enable:B",
                                        "create:B", "create:B1", "enable:B1", "create:D", "enable:D"}));
    EXPECT_EQ(scenes().activeSceneName(), "First");
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
}

TEST_F(SceneLoad, InactiveObjectsAreCreatedWhenFirstActivated) {
    loadFirst();
    // An inactive object can still be found by its path.
    SceneObject* c = resolveScenePath(*engine_, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->component<Probe>()->count, 5) << "fields of inactive objects are set at load";
    // The first activation brings the creation that the load left out, parent before child, with
    // each object enabled before the next is created.
    c->setActive(true);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"create:C", "enable:C", "create:C1", "enable:C1"}));
    // Off and on again: the second activation enables without creating, so the create hook runs
    // once in the life of an object.
    c->setActive(false);
    c->setActive(true);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"disable:C", "disable:C1", "enable:C", "enable:C1"}));
}

TEST_F(SceneLoad, AFailedLoadLeavesTheRunningSceneIntact) {
    expectError("unknown component type \"Nope\"");
    // load() returns nothing, so a failure shows just in the log, while loadNow() returns the
    // errors and loadAsync() a request. Index 2 is Broken.
    const std::vector<std::pair<const char*, std::function<void(SceneManager&)>>> ways = {
        {"loadNow", [](SceneManager& s) { EXPECT_EQ(s.loadNow("Broken").size(), 1u); }},
        {"load", [](SceneManager& s) { s.load("Broken"); }},
        {"load by index", [](SceneManager& s) { s.load(2); }},
        {"loadAsync",
         [](SceneManager& s) {
             // The request comes back failed and done at once, before a frame has run, so a caller
             // waiting for done does not wait forever.
             auto request = s.loadAsync("Broken");
             EXPECT_TRUE(request->failed);
             EXPECT_TRUE(request->done);
         }},
    };
    loadFirst();
    // A Ref reads as null once its object is destroyed, so it can be tested afterwards where a
    // plain pointer would dangle.
    Ref<SceneObject> a = resolveScenePath(*engine_, "A");
    for (const auto& [way, attempt] : ways) {
        SCOPED_TRACE(way);
        // The four ways log the same error into one log. Searching from this position makes each
        // of them log its own.
        std::size_t errorsBefore = engine_->log().size();
        attempt(scenes());
        // Several frames, so that a switch put off to the end of a frame would have happened by
        // the time the journal is read.
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_TRUE(engine_->log().contains(LogLevel::Error,
                                            "scene: " + sceneFile("Broken") +
                                                " /objects/0/components/0/type: unknown component",
                                            errorsBefore));
        auto journal = takeJournal();
        EXPECT_FALSE(holds(journal, "disable:A") || holds(journal, "destroy:A"));
        EXPECT_TRUE(holds(journal, "update:A")) << "the old scene keeps running";
        EXPECT_NE(a.get(), nullptr);
        EXPECT_EQ(scenes().activeSceneName(), "First");
        EXPECT_EQ(scenes().activeSceneIndex(), 0);
    }
}

// The order of a switch: the old scene's last updates, its disabling and destruction, then the
// creation of the new scene, all within one frame.
TEST_F(SceneLoad, APlainLoadSwitchesAtTheEndOfTheFrame) {
    loadFirst();
    scenes().load("Second");
    // The call just notes the request. Until the frame runs, the old scene is active and no hook
    // has been called.
    EXPECT_EQ(scenes().activeSceneName(), "First");
    EXPECT_TRUE(takeJournal().empty());
    frame();
    auto journal = takeJournal();
    ASSERT_TRUE(holds(journal, "update:A")) << "the old scene runs its last frame";
    EXPECT_LT(indexOf(journal, "update:D"), indexOf(journal, "disable:A"));
    // D is the last object of the old scene and X belongs to the new one, so the old scene is gone
    // before the new one is created.
    EXPECT_LT(indexOf(journal, "destroy:D"), indexOf(journal, "create:X"));
    EXPECT_FALSE(holds(journal, "update:X")) << "the new scene's first update is in the next frame";
    EXPECT_EQ(scenes().activeSceneName(), "Second");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    frame();
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"update:X"}));
}

TEST_F(SceneLoad, LoadsByBuildIndexAndByPath) {
    writeScene("Extra", R"({"objects": [{"name": "E"}]})");
    struct Case {
        const char* name;
        std::function<void(SceneManager&)> load;
        bool atFrameEnd;
        std::string scene;
        int index;
    };
    // load() needs a frame to take effect and loadNow() does not, which atFrameEnd records. A path
    // to a file of the build list gets that scene's index; a file outside the list loads too, with
    // index -1.
    const std::vector<Case> cases = {
        {"load(1)", [](SceneManager& s) { s.load(1); }, true, "Second", 1},
        {"load(0)", [](SceneManager& s) { s.load(0); }, true, "First", 0},
        {"build file by path", [&](SceneManager& s) { EXPECT_TRUE(s.loadNow(sceneFile("Second")).empty()); },
         false, "Second", 1},
        {"file outside the build list",
         [&](SceneManager& s) { EXPECT_TRUE(s.loadNow(sceneFile("Extra")).empty()); }, false, "Extra", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a scene other than the expected one, so a load that did nothing would be
        // noticed.
        ASSERT_TRUE(scenes().loadNow(c.scene == "First" ? "Second" : "First").empty());
        c.load(scenes());
        if (c.atFrameEnd) frame();
        EXPECT_EQ(scenes().activeSceneName(), c.scene);
        EXPECT_EQ(scenes().activeSceneIndex(), c.index);
    }
}

TEST_F(SceneLoad, UnknownNamesAndIndicesLogAnErrorAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(SceneManager&)> request;
        std::string logged;
    };
    // A bare name must be in the build list, while a path is opened as a file, hence the different
    // reason for the missing one. The list has three scenes, so 3 is the first index past its end.
    const std::vector<Case> cases = {
        {"load by name", [](SceneManager& s) { s.load("Gameplay"); },
         "scene: Gameplay: not a scene of the build list"},
        {"load past the end", [](SceneManager& s) { s.load(3); }, "scene: build index 3: out of range"},
        {"load below 0", [](SceneManager& s) { s.load(-1); }, "scene: build index -1: out of range"},
        {"loadNow", [](SceneManager& s) { EXPECT_EQ(s.loadNow("Gameplay").size(), 1u); },
         "scene: Gameplay: not a"},
        {"loadAsync by name",
         [](SceneManager& s) {
             auto request = s.loadAsync("Gameplay");
             EXPECT_TRUE(request->failed && request->done);
         },
         "scene: Gameplay: not a scene of the build list"},
        {"loadAsync by index", [](SceneManager& s) { EXPECT_TRUE(s.loadAsync(7)->failed); },
         "scene: build index 7: out of range: the build list has 3 scene(s)"},
        {"a missing file", [](SceneManager& s) { s.load("/no/such/Scene.json"); },
         "scene: /no/such/Scene.json: cannot open the file"},
    };
    // Announced for all cases before the first request is made.
    for (const auto& c : cases) expectError(c.logged);
    loadFirst();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading by name and loadAsync by name log the same text, so the search must start after
        // what earlier cases wrote.
        std::size_t before = engine_->log().size();
        c.request(scenes());
        // Two frames give a wrongly accepted request the time to switch scenes and be caught.
        frame();
        frame();
        EXPECT_TRUE(engine_->log().contains(LogLevel::Error, c.logged, before));
        EXPECT_FALSE(holds(takeJournal(), "destroy:A"));
        EXPECT_EQ(scenes().activeSceneName(), "First");
    }
}

TEST_F(SceneLoad, ABackgroundLoadRisesEachFrameAndShowsDoneForOneFrameBeforeTheSwitch) {
    struct Case {
        float step;
        std::vector<float> progress; ///< after each frame; done at the last
    };
    // Progress grows by the step each frame but stops at 0.5 in the first one, so at least two
    // frames pass. A step of 0.7 therefore gives 0.5 and then 1.2, held at 1.
    const std::vector<Case> cases = {
        {0.25f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {1.0f, {0.5f, 1.0f}}, // never done in its first frame
        {0.7f, {0.5f, 1.0f}},
        {0.1f, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // The case before ended in Second, so First has to be loaded again.
        loadFirst();
        scenes().setLoadStep(c.step);
        auto request = scenes().loadAsync("Second");
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->sceneName, "Second");
        EXPECT_FALSE(request->done);
        EXPECT_EQ(request->progress, 0.0f);
        for (std::size_t i = 0; i < c.progress.size(); ++i) {
            frame();
            auto journal = takeJournal();
            // Compared with a tolerance, as adding 0.1 ten times in floats does not give exactly
            // 1.
            EXPECT_NEAR(request->progress, c.progress[i], 1e-5f) << "frame " << i + 1;
            bool last = i + 1 == c.progress.size();
            EXPECT_EQ(request->done, last) << "frame " << i + 1;
            EXPECT_FALSE(request->failed);
            EXPECT_TRUE(holds(journal, "update:A")) << "the old scene runs while done shows";
            // The switch comes at the end of the very frame in which done is set, after the old
            // scene's update. Code of the old scene can therefore still see done.
            EXPECT_EQ(holds(journal, "create:X"), last) << "frame " << i + 1;
            if (last) {
                EXPECT_LT(indexOf(journal, "update:A"), indexOf(journal, "destroy:A"));
            }
            EXPECT_EQ(scenes().activeSceneName(), last ? "Second" : "First");
        }
        // One frame more shows just an update of X: the finished request does not switch a second
        // time.
        frame();
        EXPECT_EQ(takeJournal(), (std::vector<std::string>{"update:X"})) << "switched once";
        EXPECT_TRUE(request->done);
    }
}

// A step of 0 works as a pause: the request stays alive and unfinished however many frames pass.
TEST_F(SceneLoad, AStepOfZeroHoldsABackgroundLoad) {
    loadFirst();
    scenes().setLoadStep(0.0f);
    auto request = scenes().loadAsync(1);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(request->progress, 0.0f);
    EXPECT_FALSE(request->done);
    EXPECT_EQ(scenes().activeSceneName(), "First");
    // The new step applies to the request already waiting, which then needs two frames of 0.5.
    scenes().setLoadStep(0.5f);
    frame();
    frame();
    EXPECT_TRUE(request->done);
    EXPECT_EQ(scenes().activeSceneName(), "Second");
}

TEST_F(SceneLoad, TheNewestRequestWins) {
    const std::vector<std::pair<const char*, std::function<void(SceneManager&)>>> newer = {
        {"load", [](SceneManager& s) { s.load("First"); }},
        {"loadNow", [](SceneManager& s) { EXPECT_TRUE(s.loadNow("First").empty()); }},
        {"loadAsync",
         [](SceneManager& s) {
             // At this step the newer request takes two frames, well within the six that the test
             // runs.
             s.setLoadStep(1.0f);
             s.loadAsync("First");
         }},
    };
    for (const auto& [way, request] : newer) {
        SCOPED_TRACE(way);
        loadFirst();
        // At 0.25 the older load would need four frames, so if it were still alive it would have
        // switched within the six frames below.
        scenes().setLoadStep(0.25f);
        std::size_t before = engine_->log().size();
        auto dropped = scenes().loadAsync("Second");
        request(scenes());
        // The dropped request is closed inside the newer call, before a frame has run, so whoever
        // holds it learns of it at once.
        EXPECT_TRUE(dropped->failed && dropped->done);
        EXPECT_TRUE(engine_->log().contains(LogLevel::Warning,
                                            "background load of \"Second\" dropped for \"First\"", before));
        for (int i = 0; i < 6; ++i) frame();
        auto journal = takeJournal();
        EXPECT_EQ(scenes().activeSceneName(), "First");
        EXPECT_FALSE(holds(journal, "create:X"));
    }
    // With two plain loads in one frame just the second takes place, so X is not created even for
    // a moment.
    scenes().load("Second");
    scenes().load("First");
    EXPECT_TRUE(engine_->log().contains(LogLevel::Warning, "load of \"Second\" dropped for \"First\""));
    frame();
    EXPECT_FALSE(holds(takeJournal(), "create:X"));
    EXPECT_EQ(scenes().activeSceneName(), "First");
}

TEST_F(SceneLoad, AnEngineCanGoWithABackgroundLoadWaiting) {
    loadFirst();
    auto request = scenes().loadAsync("Second");
    frame();
    // Destroys the engine while the load is still waiting. The request is read afterwards, so its
    // state must not go away with the engine.
    engine_.reset();
    EXPECT_FALSE(request->done);
    // The four entries are from the single frame above. Neither the waiting scene nor the running
    // one adds a hook while the engine goes.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"update:A", "update:B", "update:B1", "update:D"}))
        << "going runs no hooks of the waiting scene";
    // The reset left engine_ empty, so a new engine on the same folder takes its place before the
    // test ends.
    engine_ = std::make_unique<GameEngine>(EngineConfig{.assetsDir = folder_, .echoLog = false});
}

TEST_F(SceneLoad, KeptObjectsSurviveLoads) {
    loadFirst();
    // A plain pointer will do for A, which survives the load. B does not, so it is held by a Ref
    // that turns null.
    SceneObject* a = resolveScenePath(*engine_, "A");
    // Has to come before the load, which destroys whatever has not been marked as kept.
    engine_->keepAcrossLoads(*a);
    Ref<SceneObject> b = resolveScenePath(*engine_, "B");
    Ref<Probe> probe = a->component<Probe>();
    ASSERT_TRUE(scenes().loadNow("Second").empty());
    auto journal = takeJournal();
    EXPECT_FALSE(holds(journal, "disable:A") || holds(journal, "destroy:A"));
    EXPECT_TRUE(holds(journal, "destroy:B"));
    EXPECT_EQ(b.get(), nullptr);
    // Kept objects move out of the scene and are reached through "~/", so a plain path does not
    // find them even when the name matches.
    EXPECT_EQ(resolveScenePath(*engine_, "~/A"), a);
    EXPECT_EQ(resolveScenePath(*engine_, "A"), nullptr) << "plain paths start in the loaded scene";
    EXPECT_EQ(engine_->findObject("A"), a) << "scene-wide searches cover the kept objects";
    ASSERT_NE(probe.get(), nullptr);
    // The peer was D, which went with First. The kept probe must read null there and not a
    // destroyed object.
    EXPECT_EQ(probe->peer.get(), nullptr) << "its reference into the old scene reads as none";
    // Kept objects go on being updated beside the new scene.
    frame();
    EXPECT_TRUE(holds(takeJournal(), "update:A"));
}

} // namespace
} // namespace qf::test
