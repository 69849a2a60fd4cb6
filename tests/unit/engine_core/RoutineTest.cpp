/*
 * Runs coroutines and delayed calls on a Behaviour and checks the exact frame in which each one
 * continues. StartCoroutine runs a routine up to its first wait straight away, and later steps
 * happen inside Frames, where a frame lasts 0.02 s at time scale 1. The routines write frame
 * numbers or words through pointers into variables of the test, so those variables must outlive
 * the routine. The rest covers how routines and delayed calls end: by stopping, cancelling,
 * disabling, destroying or throwing.
 */
#include <functional>
#include <stdexcept>

#include "CoreFixture.h"
#include "engine/util/Log.h"

using namespace engine;
using Frames_ = std::vector<std::int64_t>;

namespace {
class Host : public Behaviour {};

// Notes the frame before and after one wait.
template <typename W>
Routine AwaitOnce(W wait, Frames_* frames) {
    // Runs inside StartCoroutine, so it notes the starting frame; the second note is the frame in
    // which the wait was met.
    frames->push_back(Time::FrameCount());
    co_await wait;
    frames->push_back(Time::FrameCount());
}

// Waits before it counts, so the count equals the number of frames in which it was resumed. It
// never ends by itself and has to be stopped, or its owner has to go.
Routine Ticks(int* count) {
    for (;;) {
        co_await NextFrame();
        ++*count;
    }
}

Routine TwoFrames(std::vector<std::string>* log) {
    co_await NextFrame();
    co_await NextFrame();
    log->push_back("child@" + std::to_string(Time::FrameCount()));
}

Routine AwaitsHandle(Host* host, std::vector<std::string>* log) {
    // The child is started as a routine in its own right and then awaited through its handle,
    // whereas AwaitsNested awaits the routine object directly. Both must resume in the frame in
    // which the child ends.
    RoutineHandle child = host->StartCoroutine(TwoFrames(log));
    co_await child;
    log->push_back("parent@" + std::to_string(Time::FrameCount()));
}

Routine AwaitsNested(std::vector<std::string>* log) {
    co_await TwoFrames(log);
    log->push_back("parent@" + std::to_string(Time::FrameCount()));
}

Routine Instant(std::vector<std::string>* log) {
    log->push_back("instant");
    // This keyword makes the function a coroutine even though it never waits. Without it the body
    // would be a plain function that returns nothing.
    co_return;
}

Routine AwaitsInstant(std::vector<std::string>* log) {
    co_await Instant(log);
    log->push_back("after@" + std::to_string(Time::FrameCount()));
}
}  // namespace

struct WaitCase {
    const char* name;
    // A factory and not a finished routine, because the routine needs the address of the vector
    // that belongs to the running test.
    std::function<Routine(Frames_*)> make;
    float timeScale;
    std::int64_t resumeFrame;  // -1: not within 60 frames
};

class RoutineWaits : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheFirstFrameThatSatisfiesTheWait) {
    const WaitCase& c = GetParam();
    Host& host = Make("Host").AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    Frames_ frames;
    host.StartCoroutine(c.make(&frames));
    ASSERT_EQ(frames, (Frames_{0}));  // ran synchronously to its first wait
    // Stops at the frame of the second note. A wait that is never met uses up all 60 frames and
    // leaves one entry.
    for (int i = 0; i < 60 && frames.size() < 2; ++i)
        Frames(1);
    if (c.resumeFrame < 0) {
        EXPECT_EQ(frames.size(), 1u);
    } else {
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1], c.resumeFrame);
    }
}

// Expected frames follow from the 0.02 s step. A wait of 0.1 s takes 5 frames. For 0.11 s, 5
// frames give only 0.10 s, so it ends in frame 6. At half speed a frame adds 0.01 s of scaled
// time, so 0.1 s takes 10 frames, while the realtime waits still take 5 at any scale.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame", [](Frames_* f) { return AwaitOnce(NextFrame(), f); }, 1.0f, 1},
        WaitCase{"ZeroSecondsLastsAFrame",
                 [](Frames_* f) { return AwaitOnce(WaitForSeconds(0.0f), f); }, 1.0f, 1},
        WaitCase{"Seconds", [](Frames_* f) { return AwaitOnce(WaitForSeconds(0.1f), f); }, 1.0f, 5},
        WaitCase{"SecondsBetweenFrames",
                 [](Frames_* f) { return AwaitOnce(WaitForSeconds(0.11f), f); }, 1.0f, 6},
        WaitCase{"SecondsAtHalfSpeed",
                 [](Frames_* f) { return AwaitOnce(WaitForSeconds(0.1f), f); }, 0.5f, 10},
        WaitCase{"SecondsStandStillAtScaleZero",
                 [](Frames_* f) { return AwaitOnce(WaitForSeconds(0.1f), f); }, 0.0f, -1},
        WaitCase{"RealtimeAtHalfSpeed",
                 [](Frames_* f) { return AwaitOnce(WaitForSecondsRealtime(0.1f), f); }, 0.5f, 5},
        WaitCase{"RealtimeAtScaleZero",
                 [](Frames_* f) { return AwaitOnce(WaitForSecondsRealtime(0.1f), f); }, 0.0f, 5},
        WaitCase{"Until",
                 [](Frames_* f) {
                     // The condition is tested again in later frames and first holds in frame 3,
                     // which is also the frame of the resume.
                     return AwaitOnce(WaitUntil([] { return Time::FrameCount() >= 3; }), f);
                 },
                 1.0f, 3},
        WaitCase{"UntilAlreadyTrueStillYields",
                 [](Frames_* f) { return AwaitOnce(WaitUntil([] { return true; }), f); }, 1.0f, 1},
        WaitCase{"While",
                 [](Frames_* f) {
                     return AwaitOnce(WaitWhile([] { return Time::FrameCount() < 4; }), f);
                 },
                 1.0f, 4}),
    [](const ::testing::TestParamInfo<WaitCase>& tested) {
        // GoogleTest builds the test names from these, so they must be unique and free of spaces
        // and punctuation.
        return std::string(tested.param.name);
    });

TEST_F(CoreTest, ALongRunOfFramesKeepsSecondWaitsExact) {
    // 0.02 s frames for 10 s: float dust must not push a wait one frame late or early.
    Host& host = Make("Host").AddComponent<Host>();
    // Brings the clock to 5 s before the wait begins, so that the sum of many small steps is what
    // gets compared.
    Frames(250);
    Frames_ f;
    host.StartCoroutine(AwaitOnce(WaitForSeconds(1.0f), &f));
    // A wait of 1 s needs 50 frames. The 10 spare ones let a late resume show up in the difference
    // below.
    Frames(60);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1] - f[0], 50);
}

TEST_F(CoreTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* how;
        std::function<void(Host&)> act;
        int ticksAfter;  // a destroyed owner still runs the rest of its frame
    };
    // Every action is applied between frames, after two ticks. A routine stopped at once therefore
    // stays at 2, while the destroyed owner gets one more tick before it is removed.
    const std::vector<Case> cases = {
        {"disabled", [](Host& h) { h.SetEnabled(false); }, 2},
        {"deactivated", [](Host& h) { h.GetGameObject().SetActive(false); }, 2},
        {"parent deactivated",
         [](Host& h) { h.GetTransform().Parent()->GetGameObject().SetActive(false); }, 2},
        {"destroyed", [](Host& h) { h.GetGameObject().Destroy(); }, 3},
        {"stopped all", [](Host& h) { h.StopAllCoroutines(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject& parent = Make("Parent");
        Host& host = Make("Host", &parent.GetTransform()).AddComponent<Host>();
        // The routine writes to this variable, which ends with the loop pass, so the routine must
        // be gone by then; the check for a running count of 0 confirms it.
        int ticks = 0;
        host.StartCoroutine(Ticks(&ticks));
        Frames(2);
        EXPECT_EQ(ticks, 2);
        c.act(host);
        Frames(3);
        EXPECT_EQ(ticks, c.ticksAfter);
        EXPECT_EQ(RoutineScheduler::Current()->RunningCount(), 0);
        parent.Destroy();
        Frames(1);
    }
}

TEST_F(CoreTest, ARoutineCannotStartOnAnInactiveBehaviourAndStopsOnlyItsOwnHandle) {
    Host& host = Make("Host").AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ha = host.StartCoroutine(Ticks(&a));
    RoutineHandle hb = host.StartCoroutine(Ticks(&b));
    Frames(1);
    // Routine a has ticked once by now and stays at 1. Routine b goes on for two more frames and
    // reaches 3.
    host.StopCoroutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);

    host.SetEnabled(false);
    int c = 0;
    // A refused start gives back a handle that tests false, and the routine never counts.
    EXPECT_FALSE(host.StartCoroutine(Ticks(&c)));
    Frames(2);
    EXPECT_EQ(c, 0);
}

TEST_F(CoreTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartCoroutine(AwaitsHandle(&host, &log));
    Frames(3);
    // The child starts in frame 0 and waits twice, so it ends in frame 2 and its parent continues
    // in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"child@2", "parent@2"}));

    log.clear();
    host.StartCoroutine(AwaitsNested(&log));
    Frames(3);
    // The frame count stands at 3 when this routine starts, so two waits end in frame 5.
    EXPECT_EQ(log, (std::vector<std::string>{"child@5", "parent@5"}));

    log.clear();
    host.StartCoroutine(AwaitsInstant(&log));
    // Compared without running a frame: a routine that finishes without waiting lets its parent go
    // on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "after@6"}));  // no frame lost
}

TEST_F(CoreTest, StoppingAParentStopsTheRoutineItAwaitsNested) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle parent = host.StartCoroutine(AwaitsNested(&log));
    // The parent and the routine it awaits are counted separately, so stopping the parent has to
    // remove both.
    EXPECT_EQ(RoutineScheduler::Current()->RunningCount(), 2);
    parent.Stop();
    Frames(4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RoutineScheduler::Current()->RunningCount(), 0);
}

TEST_F(CoreTest, AwaitingAStoppedRoutineResumesInTheNextRoutinePhase) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::string> log;
    int ticks = 0;
    RoutineHandle child = host.StartCoroutine(Ticks(&ticks));
    // The handle and the log are passed as parameters because a coroutine keeps its parameters
    // across waits. Captures would stay in the lambda object, which the coroutine does not keep
    // alive.
    auto waiter = [](RoutineHandle h, std::vector<std::string>* l) -> Routine {
        co_await h;
        l->push_back("resumed@" + std::to_string(Time::FrameCount()));
    };
    host.StartCoroutine(waiter(child, &log));
    Frames(1);
    // Stopped between frames 1 and 2. The waiter is not resumed inside Stop but in the following
    // frame, which is frame 2.
    child.Stop();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"resumed@2"}));
}

namespace {
// Stops its own routines halfway through a step: the rest of that step still runs, nothing after
// the next suspension does.
class SelfStopper : public Behaviour {
  public:
    std::vector<std::string> log;
    // A member coroutine holds only the this pointer, so the object must still exist whenever the
    // routine is resumed.
    Routine Body() {
        log.push_back("a");
        co_await NextFrame();
        StopAllCoroutines();
        log.push_back("b");
        co_await NextFrame();
        log.push_back("c");
    }
};

Routine Throws() {
    // Waits first so that the exception is raised during a frame and not inside StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(CoreTest, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    SelfStopper& s = Make("S").AddComponent<SelfStopper>();
    s.StartCoroutine(s.Body());
    // Four frames are more than enough to reach "c" if the stop had no effect.
    Frames(4);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RoutineScheduler::Current()->RunningCount(), 0);
}

TEST_F(CoreTest, AnExceptionEndsOnlyTheRoutineThatThrewAndIsLogged) {
    log::CaptureForTests(true);
    Host& host = Make("Host").AddComponent<Host>();
    int ticks = 0;
    RoutineHandle bad = host.StartCoroutine(Throws());
    host.StartCoroutine(Ticks(&ticks));
    Frames(3);
    EXPECT_FALSE(bad.IsRunning());
    // The other routine ticks in all three frames, including the one in which its neighbour
    // throws.
    EXPECT_EQ(ticks, 3);
    bool logged = false;
    for (const std::string& line : log::Captured())
        logged |= line.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
    log::CaptureForTests(false);
}

// ---- Delayed calls ----

TEST_F(CoreTest, DelayedCallsFireOnScaledTimeInDueOrder) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        // The word is captured by value because the parameter is gone by the time the call fires;
        // the log is captured by reference and has to outlive it.
        return [&log, what] {
            log.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount()));
        };
    };
    host.Invoke(note("late"), 0.1f);
    host.Invoke("early", note("early"), 0.04f);
    host.Invoke(note("zero"), 0.0f);
    EXPECT_TRUE(host.IsInvoking());
    EXPECT_TRUE(host.IsInvoking("early"));
    EXPECT_FALSE(host.IsInvoking("other"));
    Frames(6);
    // A delay of 0 still waits for the next frame, 0.04 s is two frames and 0.1 s is five. The
    // calls were requested in a different order, so the due time decides.
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "early@2", "late@5"}));
    EXPECT_FALSE(host.IsInvoking());

    // Time scale 0 holds them.
    log.clear();
    host.Invoke(note("held"), 0.02f);
    Time::SetTimeScale(0.0f);
    // The frame count goes from 6 to 16 while the call is held. The next frame supplies the 0.02 s
    // it needs, hence frame 17.
    Frames(10);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"held@17"}));
}

TEST_F(CoreTest, DelayedCallsCancelByNameHandleOrAll) {
    Host& host = Make("Host").AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    host.Invoke(
        "a", [&] { ++a; }, 0.02f);
    InvokeHandle hb = host.Invoke(
        "b", [&] { ++b; }, 0.02f);
    host.Invoke(
        "c", [&] { ++c; }, 0.02f);
    host.CancelInvoke("a");
    host.CancelInvoke(hb);
    Frames(2);
    // All three were due in the same frame, so only the cancelled name and the cancelled handle
    // explain the zeros.
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 0, 1}));

    host.Invoke([&] { ++a; }, 0.02f);
    host.InvokeRepeating(
        "r", [&] { ++b; }, 0.02f, 0.02f);
    // Without an argument this removes unnamed, named and repeating calls alike.
    host.CancelInvoke();
    Frames(3);
    EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({0, 0}));
}

TEST_F(CoreTest, RepeatingCallsKeepTheirRhythmUntilCancelledFromInside) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::int64_t> at;
    host.InvokeRepeating(
        "timer",
        [&] {
            at.push_back(Time::FrameCount());
            // Cancelling from inside its own call must stop the repeat. The first call comes after
            // 0.04 s in frame 2, then every 0.06 s or three frames, in 5 and 8. Twenty frames
            // leave room for an unwanted fourth in frame 11.
            if (at.size() == 3) host.CancelInvoke("timer");
        },
        0.04f, 0.06f);
    Frames(20);
    EXPECT_EQ(at, (std::vector<std::int64_t>{2, 5, 8}));
}

TEST_F(CoreTest, DelayedCallsOutliveDisablingButNotDestruction) {
    Host& host = Make("Host").AddComponent<Host>();
    int fired = 0;
    host.Invoke([&] { ++fired; }, 0.04f);
    // Unlike a routine, a delayed call goes on while its owner is inactive and fires in frame 2.
    host.GetGameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(fired, 1);

    host.Invoke([&] { ++fired; }, 0.04f);
    // The owner is destroyed before the two frames of the delay have passed, so this call is
    // dropped.
    host.GetGameObject().Destroy();
    Frames(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(CoreTest, ADelayedCallMadeInsideOneWaitsForTheNextFrame) {
    Host& host = Make("Host").AddComponent<Host>();
    std::vector<std::int64_t> at;
    // A named std::function lets the call refer to itself. It is captured by reference and so must
    // live until the last call has run.
    std::function<void()> again = [&] {
        at.push_back(Time::FrameCount());
        // If a call added here ran in the same pass, all three entries would show frame 1.
        if (at.size() < 3) host.Invoke(again, 0.0f);
    };
    host.Invoke(again, 0.0f);
    Frames(5);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(CoreTest, AwakeMayStartARoutineAndTurningOffInAwakeStopsIt) {
    struct Early : Behaviour {
        bool switchOff = false;
        int ticks = 0;
        void Awake() override {
            StartCoroutine(Ticks(&ticks));
            if (switchOff) SetEnabled(false);
        }
    };
    GameObject& a = Make("A");
    // An inactive object puts off Awake, which leaves time to set switchOff on the second one
    // before it wakes.
    a.SetActive(false);
    Early& keeps = a.AddComponent<Early>();
    GameObject& b = Make("B");
    b.SetActive(false);
    Early& quits = b.AddComponent<Early>();
    quits.switchOff = true;
    a.SetActive(true);
    b.SetActive(true);
    Frames(2);
    EXPECT_EQ(keeps.ticks, 2);
    // The routine was started and then stopped within the same Awake, before it could be resumed.
    EXPECT_EQ(quits.ticks, 0);
}
