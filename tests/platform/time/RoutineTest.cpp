// Stepped routines and delayed calls: when they run, what stops them, and time scale 0.
#include "platform/core/Scheduler.h"
#include "platform/core/TypeInfo.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace qf {
namespace {

// Writes down what its routines do, in order, so that tests can compare whole sequences. Ping
// counts delayed calls.
class Stepper : public Component {
public:
    std::vector<std::string> steps;
    int calls = 0;
    RoutineHandle inner;

    // Only Ping is registered. NotAHandler stays out on purpose, for the test that invokes an
    // unregistered method.
    static void describe(TypeInfo<Stepper>& t) { t.handler("Ping", &Stepper::Ping); }
    void Ping() { ++calls; }
    void NotAHandler() { ++calls; }

    Routine waitsScaled(double seconds) {
        steps.push_back("begin");
        co_await waitSeconds(seconds);
        steps.push_back("end");
    }
    Routine waitsReal(double seconds) {
        co_await waitRealSeconds(seconds);
        steps.push_back("real");
    }
    // Records before it waits, so starting it adds one step at once and each later frame adds one
    // more. It ends only when stopped.
    Routine counts() {
        for (int i = 0;; ++i) {
            steps.push_back(std::to_string(i));
            co_await nextFrame();
        }
    }
    // Keeps the inner handle in a field so that a test can stop the inner routine while this one
    // waits for it.
    Routine outer() {
        steps.push_back("outer.begin");
        inner = startRoutine("inner", waitsScaled(0.1));
        steps.push_back("outer.started");
        co_await waitFor(inner);
        steps.push_back("outer.end");
    }
    // Works only when started under the name "self", since it stops itself by that name.
    Routine stopsItself() {
        steps.push_back("a");
        stopRoutines("self");
        steps.push_back("b"); // the step's code still finishes
        co_await nextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public test::EngineTest {
protected:
    RoutineTest() {
        engine.types().add<Stepper>("Stepper");
        object = &make("Holder");
        install();
        stepper = &object->addComponent<Stepper>();
    }
    SceneObject* object = nullptr;
    Stepper* stepper = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitFiresOnTheFrameItsTimeIsReached) {
    stepper->startRoutine("w", stepper->waitsScaled(0.2));
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin"}));
    // Eleven frames are about 0.183 s, still short of 0.2 s.
    frames(11);
    EXPECT_EQ(stepper->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(stepper->steps.back(), "end") << "0.2 s at 60 fps is due on frame 12";
}

// The 120 frames are two seconds of real time but no scaled time. Only the real wait ends, and
// since it records nothing at its start, the list holds two "begin" entries and one "real".
TEST_F(RoutineTest, TimeScaleZeroStallsScaledWaitsAndDelayedCallsButNotRealOnes) {
    stepper->startRoutine("scaled", stepper->waitsScaled(0.05));
    stepper->startRoutine("zero", stepper->waitsScaled(0.0));
    stepper->startRoutine("real", stepper->waitsReal(0.05));
    stepper->invoke("Ping", 0.05);
    engine.clock().setTimeScale(0.0);
    frames(120);
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin", "begin", "real"}));
    EXPECT_EQ(stepper->calls, 0);
    engine.clock().setTimeScale(1.0);
    frames(1);
    EXPECT_EQ(stepper->steps.size(), 4u) << "a zero wait resumes on the next running frame";
    // With the frame above this makes four running frames, about 0.067 s, so both the 0.05 s wait
    // and the delayed call have come due.
    frames(3);
    EXPECT_EQ(stepper->steps.size(), 5u);
    EXPECT_EQ(stepper->calls, 1);
}

// A negative wait behaves like a zero one: it still gives up the rest of the current frame.
TEST_F(RoutineTest, ZeroWaitResumesOnTheNextFrameNotTheSameOne) {
    stepper->startRoutine("zero", stepper->waitsScaled(-1.0));
    EXPECT_EQ(stepper->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(stepper->steps.size(), 2u);
}

TEST_F(RoutineTest, StopsByNameAllAtOnceAndByDeactivation) {
    stepper->startRoutine("a", stepper->counts());
    stepper->startRoutine("b", stepper->counts());
    frames(1);
    // Two steps from the two starts and two from the frame. With "a" stopped, the next frame adds
    // only one.
    EXPECT_EQ(stepper->steps.size(), 4u);
    stepper->stopRoutines("a");
    frames(1);
    EXPECT_EQ(stepper->steps.size(), 5u);
    stepper->startRoutine("c", stepper->counts());
    stepper->stopAllRoutines();
    std::size_t before = stepper->steps.size();
    frames(2);
    EXPECT_EQ(stepper->steps.size(), before);

    stepper->startRoutine("d", stepper->counts());
    object->setActive(false);
    // Counted after the deactivation, so the step that "d" ran on starting is already included.
    before = stepper->steps.size();
    object->setActive(true);
    frames(2);
    EXPECT_EQ(stepper->steps.size(), before) << "deactivation stops routines for good";
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// Unlike deactivating the object, disabling the component stops nothing: one step on starting and
// two from the frames make three.
TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesAndDelayedCalls) {
    stepper->startRoutine("a", stepper->counts());
    stepper->invoke("Ping", 0.0);
    stepper->setEnabled(false);
    frames(2);
    EXPECT_EQ(stepper->steps.size(), 3u);
    EXPECT_EQ(stepper->calls, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectOnlyWarns) {
    object->setActive(false);
    RoutineHandle h = stepper->startRoutine("a", stepper->counts());
    // Not even the first step has run, so calling counts() only creates the routine; startRoutine
    // is what would run it.
    EXPECT_TRUE(stepper->steps.empty());
    EXPECT_FALSE(engine.scheduler().isRunning(h));
    EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "routine \"a\" not started"));
}

TEST_F(RoutineTest, NestedRoutineRunsFirstStepAtOnceAndWaitForContinuesWhenItEnds) {
    stepper->startRoutine("outer", stepper->outer());
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"outer.begin", "begin", "outer.started"}));
    // The inner wait of 0.1 s is due on the sixth frame, and the outer routine must continue on
    // that same frame.
    frames(6);
    EXPECT_EQ(stepper->steps.back(), "outer.end");
    EXPECT_EQ(stepper->steps[stepper->steps.size() - 2], "end");
}

TEST_F(RoutineTest, StoppingAnAwaitedRoutineReleasesItsWaiterWithoutDanglingFrames) {
    stepper->startRoutine("outer", stepper->outer());
    // A stopped routine counts as ended for its waiter, although it never records its own "end".
    engine.scheduler().stop(stepper->inner);
    frames(1);
    EXPECT_EQ(stepper->steps.back(), "outer.end");
    // The waiter can also be stopped while it waits on a live routine; both frames are freed.
    stepper->steps.clear();
    stepper->startRoutine("outer", stepper->outer());
    // Stopping the waiter leaves the inner routine alone, because it was started as a routine of
    // its own. That is why "end" still appears, without "outer.end".
    stepper->stopRoutines("outer");
    frames(10);
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"outer.begin", "begin", "outer.started", "end"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitForAnEndedRoutineContinuesAtOnce) {
    RoutineHandle ended = stepper->startRoutine("quick", stepper->waitsScaled(0.01));
    // One frame is about 0.017 s, enough for the 0.01 s wait.
    frames(1);
    ASSERT_FALSE(engine.scheduler().isRunning(ended));
    stepper->inner = ended;
    // The stepper comes in as a parameter because parameters are kept in the coroutine's frame,
    // while captures would live in the lambda object.
    auto waiter = [](Stepper& s) -> Routine {
        co_await waitFor(s.inner);
        s.steps.push_back("continued");
    };
    stepper->startRoutine("w", waiter(*stepper));
    // No frame has run since the start, so the wait did not suspend until the next one.
    EXPECT_EQ(stepper->steps.back(), "continued");
}

// Stopping cannot cut off code that is already running; it takes effect at the next co_await, so
// "never" is not reached.
TEST_F(RoutineTest, RoutineStoppedDuringItsOwnStepFinishesThatStepOnly) {
    stepper->startRoutine("self", stepper->stopsItself());
    frames(2);
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunWhileInactiveAreIndependentAndDieWithTheComponent) {
    stepper->invoke("Ping", 0.1);
    stepper->invoke("Ping", 0.1);
    object->setActive(false);
    // Six frames are the 0.1 s, and both calls run although they share a name and a due time.
    frames(6);
    EXPECT_EQ(stepper->calls, 2) << "each invoke is independent and runs on an inactive object";
    object->setActive(true);
    stepper->invoke("Ping", 0.1);
    engine.destroy(*object);
    frames(10); // would crash under ASan if the call outlived its component
}

TEST_F(RoutineTest, InvokingAnUnknownHandlerLogsAnError) {
    stepper->invoke("Missing", 0.0);
    // An unknown name is reported by invoke itself, before any frame runs.
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "Stepper has no handler \"Missing\""));
    // A method pointer carries no name of its own, so the message can only name the class.
    stepper->invoke(&Stepper::NotAHandler, 0.0);
    frames(1);
    EXPECT_EQ(stepper->calls, 0);
    EXPECT_TRUE(
        engine.log().contains(LogLevel::Error, "a method of Stepper that is not registered as a handler"));
}

TEST_F(RoutineTest, AMethodInvokedByPointerRunsAfterItsDelayAndIsRecordedByName) {
    stepper->invoke(&Stepper::Ping, 0.05);
    // Two frames are about 0.033 s; the third reaches 0.05 s.
    frames(2);
    EXPECT_EQ(stepper->calls, 0);
    frames(1);
    EXPECT_EQ(stepper->calls, 1);
    // The call log is keyed by the registered name, even though the call was made through a
    // pointer.
    EXPECT_EQ(engine.handlerCalls().count("Stepper", "Ping"), 1u);
}

// The count must drop to zero as well, since a routine left in the scheduler would go on using a
// destroyed component.
TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    stepper->startRoutine("a", stepper->counts());
    engine.destroy(*object);
    frames(3);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

} // namespace
} // namespace qf
