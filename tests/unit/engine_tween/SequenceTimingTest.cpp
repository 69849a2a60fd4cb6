/*
 * Checks in which frame a sequence's callbacks, children and completion happen, and in which order
 * when one step passes several of them. The tests build a sequence on a TweenManager, hang Clock
 * marks on it, advance the clock, then compare the recorded frames and names or the final property
 * values. Marks write into the Clock that made them, so it has to exist before the timeline is
 * built and outlive the stepping. Plain placements share one parameterised test, while easing,
 * loops, nesting, edits during playback and refused additions have their own. Eased cases take
 * their expected frames from a curve computed here, independent of the engine's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::Sequence;
using engine::TweenHandle;
using engine::TweenManager;
using tween_test::Clock;
using tween_test::kFrame;
using tween_test::Property;

namespace {

// A linear float tween of `seconds` on a property the case owns.
TweenHandle Linear(TweenManager& m, Property& p, float end, float seconds) {
    // The ease is set by hand because the manager has a default of its own; with a linear one,
    // half the time gives half the value and the expected numbers stay simple fractions.
    return m.To(p.Get(), p.Set(), end, seconds).SetEase(Ease::Linear);
}

// One way of placing a callback on a timeline. The name also becomes part of the generated test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ShapeCase {
    const char* name;
    // Builds the sequence; the callback under test records "hit".
    std::function<void(TweenManager&, Sequence&, Clock&, Property&)> build;
    // Timeline position in seconds times 60, but at least 1, since nothing fires before the first
    // Update.
    int expectedFrame;
};

// Empty on purpose: each case makes its own manager and clock, so no state passes from one shape
// to the next.
class SequenceShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SequenceShapes, CallbackFiresAtItsExactFrame) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    // The builder runs before any frame, so timeline position n/60 belongs to clock frame n.
    GetParam().build(m, s, clock, p);
    // Runs well past the latest expected frame, 33, so that a second firing would show up in the
    // count.
    clock.Frames(60);
    EXPECT_EQ(clock.FrameOf("hit"), GetParam().expectedFrame);
    EXPECT_EQ(clock.CountOf("hit"), 1);
}

// Positions land on whole frames of 1/60 s: n frames reach n/60 exactly, never one frame late.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SequenceShapes,
    ::testing::Values(
        ShapeCase{"InsertCallbackAt0_2",
                  [](TweenManager&, Sequence& s, Clock& c, Property&) {
                      s.InsertCallback(0.2f, c.Mark("hit"));
                  },
                  12},
        ShapeCase{"CallbackAtZeroFiresOnFirstStep",
                  [](TweenManager&, Sequence& s, Clock& c, Property&) {
                      // Frame 1 rather than 0: a callback at position zero waits for the first
                      // step and is not run while the sequence is being built.
                      s.InsertCallback(0.0f, c.Mark("hit"));
                  },
                  1},
        ShapeCase{"AfterInterval",
                  [](TweenManager&, Sequence& s, Clock& c, Property&) {
                      s.AppendInterval(0.1f).AppendCallback(c.Mark("hit"));
                  },
                  6},
        ShapeCase{"AfterAppendedTween",
                  [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                      s.Append(Linear(m, p, 1.0f, 0.25f)).AppendCallback(c.Mark("hit"));
                  },
                  15},
        ShapeCase{"JoinStartsWithTheLastAppended",
                  [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                      // Join goes to 0.05, where the last appended tween starts, and not to 0.15,
                      // where it ends. The joined tween is the longer one, so it sets the end that
                      // AppendCallback uses: 0.35 * 60 = frame 21.
                      s.AppendInterval(0.05f)
                          .Append(Linear(m, p, 1.0f, 0.1f))
                          .Join(Linear(m, p, 2.0f, 0.3f))
                          .AppendCallback(c.Mark("hit"));  // 0.05 + 0.3
                  },
                  21},
        ShapeCase{"InsertExtendsTheTimeline",
                  [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                      // Append continues from the furthest end on the timeline, not from the end
                      // of the last appended item. The inserted tween reaches 0.55, past the first
                      // one's 0.1, which gives 0.55 * 60 = frame 33.
                      s.Append(Linear(m, p, 1.0f, 0.1f))
                          .Insert(0.05f, Linear(m, p, 1.0f, 0.5f))
                          .AppendCallback(c.Mark("hit"));  // 0.55
                  },
                  33},
        ShapeCase{"PrependIntervalMovesEverythingLater",
                  [](TweenManager&, Sequence& s, Clock& c, Property&) {
                      // The order of the two calls matters: the interval is prepended after the
                      // callback was placed, so it pushes the callback from 0.1 to 0.2.
                      s.InsertCallback(0.1f, c.Mark("hit")).PrependInterval(0.1f);
                  },
                  12},
        ShapeCase{
            "ChildDelayIsPartOfItsSpan",
            [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                // The tween takes up its delay plus its duration, 0.1 + 0.1, so the next appended
                // item starts at 0.2 and not at 0.1.
                s.Append(Linear(m, p, 1.0f, 0.1f).SetDelay(0.1f)).AppendCallback(c.Mark("hit"));
            },
            12},
        ShapeCase{"SequenceDelay",
                  [](TweenManager&, Sequence& s, Clock& c, Property&) {
                      // The delay belongs to the sequence and holds back its whole timeline:
                      // position 0.1 is reached 0.2 s after the start.
                      s.InsertCallback(0.1f, c.Mark("hit")).SetDelay(0.1f);
                  },
                  12},
        ShapeCase{"NestedSequenceCallback",
                  [](TweenManager& m, Sequence& s, Clock& c, Property&) {
                      // The inner sequence comes from the same manager as the outer one, because
                      // an item of another manager is refused.
                      Sequence inner = m.CreateSequence();
                      inner.AppendInterval(0.1f).AppendCallback(c.Mark("hit"));
                      s.AppendInterval(0.05f).Append(inner);  // 0.05 + 0.1
                  },
                  9},
        ShapeCase{"ChildOnCompleteAtItsEnd",
                  [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                      // A child's own hook still runs when a sequence drives it, here at 0.1 +
                      // 0.25 = 0.35, frame 21.
                      s.AppendInterval(0.1f).Append(
                          Linear(m, p, 1.0f, 0.25f).OnComplete(c.Mark("hit")));
                  },
                  21},
        ShapeCase{"ChildOnStartAtItsStart",
                  [](TweenManager& m, Sequence& s, Clock& c, Property& p) {
                      // The start hook waits until the timeline reaches the child at 0.3 (frame
                      // 18); it does not run when the sequence itself starts.
                      s.Insert(0.3f, Linear(m, p, 1.0f, 0.25f).OnStart(c.Mark("hit")));
                  },
                  18}),
    [](const ::testing::TestParamInfo<ShapeCase>& tested) {
        return std::string(tested.param.name);
    });

TEST(SequenceTiming, BoundaryWithinAMicrosecondCountsAsReached) {
    // Frame times that sum to a hair under 0.2 after 12 frames still reach 0.2 in frame 12.
    const float dt = std::nextafter(1.0f / 60.0f, 0.0f);
    // Makes sure the premise holds: the sum really is short of 0.2, so hitting frame 12 below is
    // due to the tolerance and not to rounding.
    ASSERT_LT(12.0 * dt, 0.2);
    TweenManager m;
    Clock clock(m);
    m.CreateSequence().InsertCallback(0.2f, clock.Mark("hit"));
    clock.Frames(20, dt);
    EXPECT_EQ(clock.FrameOf("hit"), 12);
}

TEST(SequenceTiming, SequenceEndingMidFrameCompletesInThatFrame) {
    TweenManager m;
    Clock clock(m);
    Sequence s = m.CreateSequence();
    s.AppendInterval(0.205f).OnComplete(clock.Mark("done"));
    clock.Frames(20);
    EXPECT_EQ(clock.FrameOf("done"), 13);  // 12/60 < 0.205 <= 13/60
    // With auto-kill left at its default, completing also releases the sequence, so both the
    // handle and the manager's count report it gone.
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(m.ActiveSequenceCount(), 0);
}

// The out-cubic ease the game puts on whole timelines, written out here on its own.
double OutCubic(double t) {
    return 1.0 - std::pow(1.0 - t, 3.0);
}

// The first frame whose eased timeline position reaches p.
int EasedFrame(double p, double duration) {
    double elapsed = 0.0;
    for (int frame = 1; frame < 1000; ++frame) {
        elapsed += static_cast<double>(kFrame);
        // Past the end the curve would go on rising above 1, so t is clamped to keep the position
        // within the duration.
        const double t = std::min(1.0, elapsed / duration);
        // The 1e-6 matches the microsecond of slack expected of the engine. For p = 0.5 over 1 s
        // the curve needs t = 0.2063, which is 12.4 frames, so the answer is frame 13.
        if (OutCubic(t) * duration >= p - 1e-6) return frame;
    }
    // The position was not reached in 999 frames. FrameOf gives the same value for a mark that was
    // never recorded.
    return -1;
}

TEST(SequenceTiming, EaseAppliesOverTheWholeTimeline) {
    TweenManager m;
    Clock clock(m);
    Property child;
    Sequence s = m.CreateSequence();
    // A linear child over the whole timeline shows the eased position itself.
    s.Append(Linear(m, child, 1.0f, 1.0f)).SetEase(Ease::OutCubic);
    const std::vector<double> positions = {0.1, 0.3, 0.5, 0.7, 0.9, 0.99};
    // Each mark is named after its position; the checks below rebuild the same string from the
    // same double to find it again.
    for (double p : positions)
        s.InsertCallback(static_cast<float>(p), clock.Mark(std::to_string(p)));

    clock.Frames(9);
    // Nine frames are 0.15 s, where the curve stands at 1 - 0.85^3 = 0.3859.
    EXPECT_NEAR(child.value, OutCubic(9.0 * kFrame), 1e-5);
    clock.Frames(60);
    for (double p : positions) {
        EXPECT_EQ(clock.FrameOf(std::to_string(p)), EasedFrame(p, 1.0)) << "position " << p;
    }
    // Eased, the late callbacks come much earlier than their linear frame.
    EXPECT_LT(clock.FrameOf(std::to_string(0.5)), 30);
    EXPECT_FLOAT_EQ(child.value, 1.0f);
}

TEST(SequenceTiming, MergeShapedSequenceFiresEveryStepAtItsFrame) {
    // The main merge: mover slides and fades, survivor scales up, waits, scales back, two bounce
    // effects pop one after the other; out-cubic over its 0.4095 s.
    TweenManager m;
    Clock clock(m);
    Property moverY, moverAlpha, scale, bounce1, bounce2;
    // Tweens read their start value from the property when they start, so the fade from 1 and the
    // scale from 1 need these set beforehand.
    moverAlpha.value = 1.0f;
    scale.value = 1.0f;
    Sequence s = m.CreateSequence();
    s.Insert(0.012f, Linear(m, moverY, 1.0f, 0.2f));
    s.Insert(0.0275f, Linear(m, moverAlpha, 0.0f, 0.2f));
    s.Insert(0.0275f, Linear(m, scale, 1.25f, 0.2f));
    // The first scale tween ends at 0.2275, so the two never overlap and this one starts from
    // 1.25. The 0.012 s between them is the wait.
    s.Insert(0.2395f, Linear(m, scale, 1.0f, 0.08f));
    s.Insert(0.3195f, Linear(m, bounce1, 1.4f, 0.045f));
    // Starts where the first bounce ends (0.3195 + 0.045) and has the latest end of all, 0.3645 +
    // 0.045 = 0.4095, which makes it the length of the sequence.
    s.Insert(0.3645f, Linear(m, bounce2, 0.2f, 0.045f));
    const std::vector<double> inserts = {0, 0.012, 0.0275, 0.2, 0.2275, 0.2395, 0.3195, 0.3645};
    for (double p : inserts)
        s.InsertCallback(static_cast<float>(p), clock.Mark(std::to_string(p)));
    s.SetEase(Ease::OutCubic).OnComplete(clock.Mark("complete"));

    // The expected frames below are computed from a fixed 0.4095, so the test stops here if the
    // timeline has another length.
    ASSERT_NEAR(s.Duration(), 0.4095, 1e-6);
    clock.Frames(40);
    for (double p : inserts) {
        // Position 0.2, for example, is 0.4884 of the timeline. The curve gets there at t =
        // 0.2002, or 0.082 s, which is 4.9 frames and so frame 5 instead of the linear 12.
        EXPECT_EQ(clock.FrameOf(std::to_string(p)), EasedFrame(p, 0.4095)) << "position " << p;
        EXPECT_EQ(clock.CountOf(std::to_string(p)), 1);
    }
    EXPECT_EQ(clock.FrameOf("complete"), 25);  // 0.4095 s of raw time: 24.57 frames
    EXPECT_EQ(clock.CountOf("complete"), 1);
    EXPECT_FLOAT_EQ(moverY.value, 1.0f);
    EXPECT_FLOAT_EQ(moverAlpha.value, 0.0f);
    EXPECT_FLOAT_EQ(scale.value, 1.0f);
    EXPECT_FLOAT_EQ(bounce1.value, 1.4f);
    EXPECT_FLOAT_EQ(bounce2.value, 0.2f);
    EXPECT_EQ(m.ActiveTweenCount(), 0);
    EXPECT_EQ(m.ActiveSequenceCount(), 0);
}

TEST(SequenceTiming, OneStepFiresEverythingItPassesInTimelineOrder) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    // Inserted out of order, so the expected list can only come from sorting by position. The two
    // callbacks at 0.2 share a position and must keep the order in which they were added.
    s.InsertCallback(0.3f, clock.Mark("c@0.3"));
    s.InsertCallback(0.1f, clock.Mark("a@0.1"));
    s.InsertCallback(0.2f, clock.Mark("b1@0.2"));
    s.InsertCallback(0.2f, clock.Mark("b2@0.2"));
    s.Insert(0.0f, Linear(m, p, 1.0f, 0.15f).OnComplete(clock.Mark("child end@0.15")));
    s.Insert(0.12f, Linear(m, p, 2.0f, 0.1f).OnStart(clock.Mark("child2 start@0.12")));
    s.OnStart(clock.Mark("start")).OnComplete(clock.Mark("complete"));
    // One step covers the whole 0.3 s timeline, so every event carries the same frame number and
    // only the order can be checked.
    clock.Frames(1, 0.5f);
    EXPECT_EQ(clock.Names(),
              (std::vector<std::string>{"start", "a@0.1", "child2 start@0.12", "child end@0.15",
                                        "b1@0.2", "b2@0.2", "c@0.3", "complete"}));
    // Both children write the same property. The second ends later, at 0.22 against 0.15, so its
    // end value is the one that stays.
    EXPECT_FLOAT_EQ(p.value, 2.0f);
}

TEST(SequenceTiming, NestedCallbacksKeepTimelineOrderWithinOneStep) {
    TweenManager m;
    Clock clock(m);
    Sequence inner = m.CreateSequence();
    inner.InsertCallback(0.05f, clock.Mark("inner@0.15"))
        .InsertCallback(0.15f, clock.Mark("inner@0.25"));
    Sequence outer = m.CreateSequence();
    // The inner timeline is shifted by 0.1, which puts its callbacks at 0.15 and 0.25 with the
    // outer one between them. Playing the inner sequence as one block would break this order.
    outer.InsertCallback(0.2f, clock.Mark("outer@0.2")).Insert(0.1f, inner);
    clock.Frames(1, 1.0f);
    EXPECT_EQ(clock.Names(), (std::vector<std::string>{"inner@0.15", "outer@0.2", "inner@0.25"}));
}

TEST(SequenceTiming, RestartLoopsReplayCallbacksAndChildren) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    s.Append(Linear(m, p, 1.0f, 0.1f))
        .InsertCallback(0.05f, clock.Mark("mid"))
        .SetLoops(3)
        .OnStepComplete(clock.Mark("loop"))
        .OnComplete(clock.Mark("done"));
    clock.Frames(8);  // 0.1333: second loop, 0.0333 in
    // Each loop lasts six frames, and frame 8 is two frames into the second one. The child has
    // started over from 0 and stands at 2/6.
    EXPECT_NEAR(p.value, 2.0f / 6.0f, 1e-4);
    clock.Frames(20);
    std::vector<int> mids;
    for (const auto& e : clock.Events()) {
        if (e.first == "mid") mids.push_back(e.second);
    }
    // The callback sits 0.05 s, or three frames, into each loop of six: 3, 3 + 6 and 3 + 12.
    EXPECT_EQ(mids, (std::vector<int>{3, 9, 15}));
    // The last loop counts as a step too, so this hook runs in addition to the completion hook.
    EXPECT_EQ(clock.CountOf("loop"), 3);
    EXPECT_EQ(clock.FrameOf("done"), 18);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
}

TEST(SequenceTiming, YoyoSequencePlaysItsTimelineBack) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    s.Append(Linear(m, p, 1.0f, 0.1f)).InsertCallback(0.025f, clock.Mark("quarter"));
    s.SetLoops(2, engine::LoopType::Yoyo).OnComplete(clock.Mark("done"));
    clock.Frames(9);  // 0.15: halfway back
    EXPECT_NEAR(p.value, 0.5f, 1e-4);
    clock.Frames(5);
    EXPECT_EQ(clock.FrameOf("done"), 12);
    // Two yoyo loops go out and back, so the property ends where it started and not at the tween's
    // end value.
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    // Passed once on the way out (frame 2) and once on the way back (0.175 s: frame 11).
    ASSERT_EQ(clock.CountOf("quarter"), 2);
    // The completion mark comes later, in frame 12, so the first two events are the two passes of
    // the callback.
    EXPECT_EQ(clock.Events()[0].second, 2);
    EXPECT_EQ(clock.Events()[1].second, 11);
}

TEST(SequenceTiming, ChildBelongsToTheSequence) {
    TweenManager m;
    Clock clock(m);
    Property p;
    TweenHandle t = Linear(m, p, 1.0f, 0.2f);
    Sequence s = m.CreateSequence();
    s.AppendInterval(0.1f).Append(t);
    EXPECT_TRUE(t.IsNested());
    clock.Frames(6);  // the sequence is at 0.1: the child has not moved on its own
    EXPECT_NEAR(p.value, 0.0f, 1e-5);
    clock.Frames(6);
    // Twelve frames are 0.2 s; less the 0.1 s interval, the child is halfway through its 0.2 s.
    EXPECT_NEAR(p.value, 0.5f, 1e-4);
    s.Kill();
    EXPECT_FALSE(t.IsActive());  // dies with its sequence
    EXPECT_EQ(m.ActiveTweenCount(), 0);
}

TEST(SequenceTiming, AppendingToARunningSequenceExtendsIt) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    s.AppendInterval(0.1f).OnComplete(clock.Mark("done"));
    clock.Frames(3);
    // Three frames in, the position is 0.05, but the tween is appended at the timeline's end, 0.1.
    // The end moves to 0.2, so completion moves from frame 6 to frame 12.
    s.Append(Linear(m, p, 1.0f, 0.1f));
    clock.Frames(20);
    EXPECT_EQ(clock.FrameOf("done"), 12);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
}

TEST(SequenceTiming, ItsOwnCallbackCannotRebuildTheTimelineUnderIt) {
    TweenManager m;
    Clock clock(m);
    Property p;
    Sequence s = m.CreateSequence();
    s.AppendInterval(0.1f).OnComplete(clock.Mark("done"));
    s.InsertCallback(0.05f, [&] {
        s.InsertCallback(0.06f, clock.Mark("added inside"));  // refused: the timeline is running
        // Had this been accepted, the timeline would last 1.1 s and complete far later than frame
        // 6.
        s.Append(Linear(m, p, 1.0f, 1.0f));
    });
    clock.Frames(20);
    EXPECT_EQ(clock.CountOf("added inside"), 0);
    EXPECT_EQ(clock.FrameOf("done"), 6);
    // The tween was created before the append was refused, so the manager runs it by itself; its 1
    // s is not over after 20 frames.
    EXPECT_EQ(m.ActiveTweenCount(), 1);  // the refused tween stays on its own
}

TEST(SequenceTiming, InvalidAdditionsAreRefused) {
    TweenManager m;
    TweenManager other;
    Property p;
    Sequence a = m.CreateSequence();
    Sequence b = m.CreateSequence();
    // This one is valid and makes b the parent of a, which is what turns the next call into a
    // cycle.
    b.Append(a);
    a.Append(b);  // would hold its own parent
    a.Append(a);
    TweenHandle foreign = other.To(p.Get(), p.Set(), 1.0f, 1.0f);
    b.Append(foreign);
    TweenHandle dead = m.To(p.Get(), p.Set(), 1.0f, 0.5f);
    dead.Kill();
    b.Append(dead);
    EXPECT_FALSE(foreign.IsNested());
    EXPECT_FALSE(b.IsNested());
    // The accepted child is empty, so any length here would have to come from the 1 s foreign
    // tween or the 0.5 s dead one.
    EXPECT_DOUBLE_EQ(b.Duration(), 0.0);
}

}  // namespace
