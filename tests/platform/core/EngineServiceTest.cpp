// Services join the engine through EngineService: the stages of the frame they run at, in the
// documented order among the components' hooks, and the three moments of a scene's life.
#include "platform/core/EngineService.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qf {
namespace {

// One list shared by services and components, so that the order between the two kinds of calls can
// be compared.
std::vector<std::string> trace;

// There is no default case, so a compiler can warn when a stage is added; the last return covers
// values outside the enum.
const char* stageName(FrameStage stage) {
    switch (stage) {
    case FrameStage::FrameStart:
        return "frame-start";
    case FrameStage::Input:
        return "input";
    case FrameStage::FixedStep:
        return "fixed-step";
    case FrameStage::Navigate:
        return "navigate";
    case FrameStage::Animate:
        return "animate";
    case FrameStage::DebugDraw:
        return "debug-draw";
    case FrameStage::EndOfFrame:
        return "end-of-frame";
    }
    return "?";
}

// Writes each call as "name:what". The before-create entry also tells whether the new root is
// active at that moment.
class TracingService : public EngineService {
public:
    explicit TracingService(std::string name) : name_(std::move(name)) {}
    void onFrame(FrameStage stage, double) override { trace.push_back(name_ + ":" + stageName(stage)); }
    void onSceneBuilt(SceneObject& root) override {
        trace.push_back(name_ + ":built " + std::to_string(root.children().size()) + " objects");
    }
    void onSceneTornDown(SceneObject&) override { trace.push_back(name_ + ":torn-down"); }
    void onBeforeFirstCreate(SceneObject& root) override {
        trace.push_back(name_ + ":before-create " + (root.activeInHierarchy() ? "live" : "not live"));
    }

private:
    std::string name_;
};

// A type of its own, so that it can stand beside a plain TracingService and show that lookup does
// not take a derived service for its base.
class AnimationLike : public TracingService {
public:
    using TracingService::TracingService;
};

// Overrides nothing and is added without stages, so it leaves no entry in the trace.
class OtherService : public EngineService {};

class Traced : public Component {
public:
    void onCreate() override { trace.push_back(object().name + ".create"); }
    void onUpdate() override { trace.push_back(object().name + ".update"); }
    void onLateUpdate() override { trace.push_back(object().name + ".late"); }
    void onDestroy() override { trace.push_back(object().name + ".destroy"); }
};

/// A bare engine: the core runs scenes and frames with no service at all.
class EngineServiceTest : public ::testing::Test {
protected:
    // The trace is global and would otherwise carry entries over from the test before.
    EngineServiceTest() { trace.clear(); }

    // The object is built under a root that is not installed yet, so its onCreate waits for
    // installScene.
    void installScene(const char* objectName) {
        auto root = engine.makeContainer("scene");
        engine.createObject(objectName, root.get()).addComponent<Traced>();
        engine.installScene(std::move(root));
    }

    Engine engine{EngineConfig{.echoLog = false}};
};

// Both services run at the Animate stage, where the one added first goes first.
TEST_F(EngineServiceTest, StagesRunInFrameOrderAmongTheHooksAndServicesInTheOrderAdded) {
    engine.addService(std::make_unique<AnimationLike>("first"), {FrameStage::Animate});
    installScene("A");
    trace.clear();
    engine.addService(std::make_unique<OtherService>());
    // The stages are listed in reverse, which shows that the frame sets the order and not this
    // list.
    auto& all = engine.addService(std::make_unique<TracingService>("all"),
                                  {FrameStage::EndOfFrame, FrameStage::DebugDraw, FrameStage::Animate,
                                   FrameStage::Navigate, FrameStage::FixedStep, FrameStage::Input,
                                   FrameStage::FrameStart});
    // "first" was added earlier and derives from TracingService, yet the lookup by that type has
    // to find "all".
    EXPECT_EQ(&engine.service<TracingService>(), &all);
    // 0.045 s holds two steps of 0.02 s and leaves 0.005 s over, hence two fixed-step entries.
    engine.runFrame(0.045); // two fixed steps of 0.02 s
    EXPECT_EQ(trace,
              (std::vector<std::string>{"all:frame-start", "all:input", "all:fixed-step", "all:fixed-step",
                                        "A.update", "all:navigate", "first:animate", "all:animate", "A.late",
                                        "all:debug-draw", "all:end-of-frame"}));
}

// The new scene is complete before the old one goes: built comes ahead of the old object's
// destroy, and torn-down follows it. Only then is the new root live and its first onCreate run.
TEST_F(EngineServiceTest, SceneHooksComeAtBuiltTornDownAndBeforeTheFirstCreate) {
    engine.addService(std::make_unique<TracingService>("svc"));
    installScene("Old");
    trace.clear();
    installScene("New");
    EXPECT_EQ(trace, (std::vector<std::string>{"svc:built 1 objects", "Old.destroy", "svc:torn-down",
                                               "svc:before-create live", "New.create"}));
}

TEST_F(EngineServiceTest, AServiceNeverAddedIsAbsent) {
    EXPECT_EQ(engine.findService<OtherService>(), nullptr);
    engine.addService(std::make_unique<OtherService>());
    EXPECT_NE(engine.findService<OtherService>(), nullptr);
    // findService answers null for an absent type, while service ends the process. The death test
    // runs that in a child process, so this one goes on.
    EXPECT_DEATH(engine.service<TracingService>(), "no service of type");
}

} // namespace
} // namespace qf
