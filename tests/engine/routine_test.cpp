// Timed routines, delayed calls and messages: the awkward scheduler cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Test component whose routines and methods are registered by name, so a test can start, stop,
// invoke or message them through strings. What they do lands in seen in order, and several entries
// carry the frame number, which lets a test pin a resume to its exact frame.
class Waiter : public Component {
public:
    std::vector<std::string> seen;
    // Again counts its runs here and starts itself anew while the count is below restartLimit. A
    // limit of 0 gives one run and no restart.
    int restarts = 0;
    int restartLimit = 0;
    bool flag = false;

    static void describe(Describe<Waiter>& d) {
        d.routine("Short", &Waiter::Short)
            .routine("Frames", &Waiter::Frames)
            .routine("Loop", &Waiter::Loop)
            .routine("StopsItself", &Waiter::StopsItself)
            .routine("Again", &Waiter::Again)
            .routine("Named", &Waiter::Named)
            .routine("StopsOnItsEnd", &Waiter::StopsOnItsEnd)
            .method("Ping", &Waiter::Ping)
            .method("Say", &Waiter::Say);
    }

    Routine Short(float t) {
        co_await seconds(t);
        seen.push_back("short@" + std::to_string(world().time().frameCount()));
    }
    Routine Frames() {
        for (;;) {
            co_await nextFrame();
            seen.push_back("frame@" + std::to_string(world().time().frameCount()));
        }
    }
    // The label is written before the wait, so one entry appears inside startRoutine and another
    // about every 0.1 s after it.
    Routine Loop(std::string label) {
        for (;;) {
            seen.push_back(label);
            co_await seconds(0.1f);
        }
    }
    Routine StopsItself() {
        seen.push_back("before stop");
        stopRoutine("StopsItself");
        seen.push_back("after stop, before the wait");
        co_await nextFrame();
        seen.push_back("never");
    }
    // The next copy is started from inside the one that is ending, so it runs up to its own wait
    // before the old copy has returned.
    Routine Again() {
        co_await nextFrame();
        if (++restarts < restartLimit) startRoutine("Again");
    }
    Routine Named() {
        co_await until([this] { return flag; });
        seen.push_back("flag@" + std::to_string(world().time().frameCount()));
    }
    // Ending, its frame's locals stop the routines of another name.
    Routine StopsOnItsEnd(std::string other) {
        // This local lives in the coroutine's frame. The loop below has no way out, so the
        // destructor runs when the routine is stopped and its frame destroyed, which puts one
        // stopRoutine call inside another.
        struct OnEnd {
            Waiter* self;
            std::string name;
            ~OnEnd() { self->stopRoutine(Name(name)); }
        } onEnd{this, other};
        for (;;)
            co_await nextFrame();
    }
    void Ping() { seen.push_back("ping@" + std::to_string(world().time().frameCount())); }
    void Say(std::string s) { seen.push_back(s); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Tests begin at frame 1 with the component started, so a wait of n frames begun in a test
    // body ends at frame n + 1.
    void SetUp() override {
        registerClass<Waiter>("Waiter");
        obj = &h.make("w");
        w = &obj->addComponent<Waiter>();
        h.frames(1);  // frame 1: started
    }
    test::Harness h;
    Object* obj = nullptr;
    Waiter* w = nullptr;
};

TEST_F(RoutineTest, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
    // No frame is run here: the entry can only come from the start call itself.
    w->startRoutine("Loop", std::string("tick"));
    EXPECT_EQ(w->seen, (std::vector<std::string>{"tick"}));
}

TEST_F(RoutineTest, WaitsShorterThanAFrameLastOneFrame) {
    w->startRoutine("Short", 0.001f);
    h.frames(1);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"short@2"}));
}

TEST_F(RoutineTest, WaitsNeverCarryOverAndResumeAtTheFirstFrameThatReachesThem) {
    // 0.5 s from frame 1 is reached at frame 31, not one frame late from rounding.
    w->startRoutine("Short", 0.5f);
    // Running on to frame 41 lets a late resume show up with its own frame number instead of an
    // empty list.
    h.frames(40);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"short@31"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesTimedWaitsWhileFrameWaitsGoOn) {
    w->startRoutine("Short", 0.001f);
    w->startRoutine("Frames");
    // Game time stands still from here, so not even 0.001 s passes in three frames, while
    // nextFrame counts frames and not time.
    h.time().setTimeScale(0);
    h.frames(3);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"frame@2", "frame@3", "frame@4"}));
    h.time().setTimeScale(1);
    h.frames(1);
    ASSERT_EQ(w->seen.size(), 5u);
    EXPECT_EQ(w->seen[3], "short@5");  // it began waiting first, so it resumes first
}

TEST_F(RoutineTest, StopByNameEndsEveryCopy) {
    w->startRoutine("Loop", std::string("a"));
    w->startRoutine("Loop", std::string("b"));
    EXPECT_TRUE(w->isRoutineRunning("Loop"));
    w->stopRoutine("Loop");
    EXPECT_FALSE(w->isRoutineRunning("Loop"));
    // A surviving copy would write again after 0.1 s, so a full second leaves ample time for it to
    // show.
    h.seconds(1);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.world().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppingARoutineWhoseEndStopsOthersLeavesTheRestRunning) {
    // Newest first: the stopped routine's end takes the one started just before it, and the stop walks on.
    w->startRoutine("Loop", std::string("a"));
    w->startRoutine("Frames");
    w->startRoutine("StopsOnItsEnd", std::string("Frames"));
    w->stopRoutine("StopsOnItsEnd");
    EXPECT_FALSE(w->isRoutineRunning("Frames"));
    EXPECT_TRUE(w->isRoutineRunning("Loop"));
    EXPECT_EQ(h.world().scheduler().runningCount(), 1u);
    // The same through a stop of everything: what comes after the routines the end took is stopped too.
    w->startRoutine("Frames");
    w->startRoutine("StopsOnItsEnd", std::string("Frames"));
    w->stopAllRoutines();
    EXPECT_EQ(h.world().scheduler().runningCount(), 0u);
    // Three frames are shorter than Loop's 0.1 s wait, so a surviving Loop would stay silent here
    // and only the running count above rules it out. A surviving Frames would write on each of
    // them.
    h.frames(3);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"a"}));
}

TEST_F(RoutineTest, TheRunningRoutineStoppedByNameReachesItsNextWaitAndIsNeverResumed) {
    w->startRoutine("StopsItself");
    h.frames(5);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"before stop", "after stop, before the wait"}));
    EXPECT_EQ(h.world().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineRestartingItselfDoesNotGrow) {
    // The first start comes from the test and the other 99999 from the routine itself, one a
    // frame, so the chain ends by itself after 100000 runs.
    w->restartLimit = 100000;
    w->startRoutine("Again");
    h.frames(1000);
    // Taken while the chain is still going: ended copies must have left the count, or it would be
    // near 1000 instead of 1.
    std::size_t slotsAfterWarmUp = h.world().scheduler().runningCount();
    h.frames(100000);
    EXPECT_EQ(w->restarts, 100000);
    EXPECT_EQ(slotsAfterWarmUp, 1u);
    EXPECT_EQ(h.world().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, SwitchingTheObjectOffEndsItsRoutinesForGood) {
    w->startRoutine("Frames");
    h.frames(1);
    // Off and on again with no frame between: the routines end at the switch itself, and switching
    // back on does not bring them back.
    obj->setActive(false);
    obj->setActive(true);
    h.frames(3);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"frame@2"}));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    w->startRoutine("Frames");
    // Unlike switching the object off, this leaves routines alone, so Frames still writes at
    // frames 2 and 3.
    w->setEnabled(false);
    h.frames(2);
    EXPECT_EQ(w->seen.size(), 2u);
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    w->startRoutine("Named");
    h.frames(2);
    // The checks at frames 2 and 3 found the flag false. Setting it resumes nothing by itself; the
    // check at frame 4 does.
    w->flag = true;
    h.frames(1);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"flag@4"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    class Parent : public Component {
    public:
        std::vector<std::string>* out = nullptr;
        Routine Child() {
            co_await seconds(0.1f);
            out->push_back("child done");
        }
        Routine Run() {
            // Child is not registered by name, so the ready-made Routine is passed in and the name
            // serves as its label. The handle is kept because it is waited on twice, the second
            // time after the child has ended.
            RoutineHandle child = startRoutine("Child", Child());
            co_await routineEnded(child);
            out->push_back("parent goes on");
            co_await routineEnded(child);  // already ended: no wait at all
            out->push_back("and on");
        }
    };
    auto& p = h.make("p").addComponent<Parent>();
    // Run and Child write through this pointer, so it must be set before Run is started.
    p.out = &w->seen;
    h.frames(1);
    p.startRoutine("Run", p.Run());
    h.seconds(0.5);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"child done", "parent goes on", "and on"}));
}

TEST_F(RoutineTest, DelayedCallsFireOnTimeAndRepeatOnSchedule) {
    w->invoke("Ping", 0.1f);  // frame 1 + 0.1 s: frame 7
    h.seconds(0.5);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"ping@7"}));
    w->seen.clear();
    // Calls fall due at 0, 0.25 and 0.5 s, which makes three within 0.6 s; the fourth, at 0.75 s,
    // is cancelled before its time.
    w->invokeRepeating("Ping", 0.0f, 0.25f);
    h.seconds(0.6);
    EXPECT_EQ(w->seen.size(), 3u);
    w->cancelInvoke("Ping");
    h.seconds(1);
    EXPECT_EQ(w->seen.size(), 3u);
}

TEST_F(RoutineTest, DelayedCallsOfASwitchedOffObjectDoNotFire) {
    w->invoke("Ping", 0.1f);
    obj->setActive(false);
    // The call's time passes while the object is off. Switching it on again afterwards does not
    // deliver the call late.
    h.seconds(0.5);
    obj->setActive(true);
    h.seconds(0.5);
    EXPECT_TRUE(w->seen.empty());
}

TEST_F(RoutineTest, MessagesReachEnabledComponentsWithTheMethod) {
    // Messages are delivered inside the call, so no frame is needed before seen is checked.
    obj->sendMessage("Say", std::string("hello"));
    w->setEnabled(false);
    obj->sendMessage("Say", std::string("unheard"));
    EXPECT_EQ(w->seen, (std::vector<std::string>{"hello"}));
}

// A wait condition is game code: it may start many routines (moving the scheduler's storage while it runs)
// or stop the very routine that waits on it.
TEST_F(RoutineTest, AWaitConditionMayStartRoutinesOrStopItsOwn) {
    class Busy : public Component {
    public:
        int calls = 0;
        bool resumed = false, stopOwn = false;
        Routine Idle() { co_await seconds(100); }
        Routine Run() {
            // The counter n lives in the lambda and calls in the component. Both must reach 2, so
            // a condition that lost its own state between checks, for example when storage moved,
            // would not resume at the second check.
            co_await until([this, n = 0]() mutable {
                ++n;
                for (int i = 0; i < 500; ++i)
                    startRoutine("Idle", Idle());
                // The lambda still uses n and this after the stop, so the condition has to stay
                // alive until it returns, although its routine is already stopped.
                if (stopOwn) stopRoutine("Run");
                return ++calls >= 2 && n >= 2;
            });
            resumed = true;
        }
    };
    for (bool stopOwn : {false, true}) {
        auto& b = h.make("busy").addComponent<Busy>();
        b.stopOwn = stopOwn;
        h.frames(1);
        b.startRoutine("Run", b.Run());
        h.frames(3);
        EXPECT_EQ(b.resumed, !stopOwn) << stopOwn;
        // Once stopped, the condition is not asked again, so calls stays at 1; otherwise the
        // second check succeeds and is the last.
        EXPECT_EQ(b.calls, stopOwn ? 1 : 2) << stopOwn;
        EXPECT_EQ(b.isRoutineRunning("Run"), false) << stopOwn;
    }
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    class Faulty : public Component {
    public:
        Routine Run() {
            // The wait moves the failure out of startRoutine and into a later frame, where the
            // scheduler resumes the routine.
            co_await nextFrame();
            Ref<Object> gone;
            gone->setActive(true);  // reading through an empty reference
        }
    };
    auto& f = h.make("f").addComponent<Faulty>();
    h.frames(1);
    f.startRoutine("Run", f.Run());
    // The first frame raises the error; the second would log it again if the routine were still
    // scheduled.
    h.frames(2);
    EXPECT_EQ(h.log().countAtLevel(log::Level::Error), 1);
    EXPECT_EQ(h.world().scheduler().runningCount(), 0u);
}

}  // namespace
