/*
 * Checks how tweens and sequences end and what their handles and hooks do around that moment.
 * Tweens are ended by Kill, Complete, the end of a linked Lifetime, an owner or target key, or
 * their own callbacks; the tests then look at property writes, recorded marks and the manager's
 * active counts. Several tests change the manager from inside a callback, while it is stepping,
 * and fix what still runs in that frame and what waits for the next. The last ones cover stale
 * handles, reserved capacity and the installed manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Lifetime.h"

using engine::Ease;
using engine::Lifetime;
using engine::Sequence;
using engine::TweenHandle;
using engine::TweenManager;
using tween_test::Clock;
using tween_test::kFrame;
using tween_test::Property;

namespace {

// The unnamed namespace keeps this helper local to the file, so the one of the same name in the
// sequence tests does not clash with it.
TweenHandle Linear(TweenManager& m, Property& p, float end, float seconds) {
    return m.To(p.Get(), p.Set(), end, seconds).SetEase(Ease::Linear);
}

TEST(Kill, WithoutCompletionStopsAtOnce) {
    TweenManager m;
    Clock clock(m);
    Property p;
    TweenHandle t =
        Linear(m, p, 1.0f, 1.0f).OnComplete(clock.Mark("complete")).OnKill(clock.Mark("kill"));
    clock.Frames(30);
    t.Kill();
    // Counting writes also catches a setter call that repeats the old value, which comparing the
    // value alone would miss.
    const int writes = p.writes;
    clock.Frames(60);
    EXPECT_EQ(p.writes, writes);  // the setter is never called again
    EXPECT_NEAR(p.value, 0.5f, 1e-4);
    EXPECT_EQ(clock.CountOf("complete"), 0);
    EXPECT_EQ(clock.CountOf("kill"), 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(m.ActiveTweenCount(), 0);
}

TEST(Kill, WithCompletionJumpsToTheEnd) {
    TweenManager m;
    Clock clock(m);
    Property a, b;
    Sequence s = m.CreateSequence();
    s.Append(Linear(m, a, 1.0f, 0.5f))
        .InsertCallback(0.1f, clock.Mark("early"))
        .InsertCallback(0.6f, clock.Mark("late1"))
        .Append(Linear(m, b, 2.0f, 0.5f).OnComplete(clock.Mark("child complete")))
        .InsertCallback(0.8f, clock.Mark("late2"))
        .OnComplete(clock.Mark("complete"))
        .OnKill(clock.Mark("kill"));
    // Twelve frames are 0.2 s, so only the callback at 0.1 has run and the second tween, at 0.5 to
    // 1.0, has not started.
    clock.Frames(12);
    s.Kill(true);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    // The jump plays the rest of the timeline in order: callbacks at 0.6 and 0.8, then the child
    // ending at 1.0. What has already run is not repeated, and the completion hook comes before
    // the kill hook.
    EXPECT_EQ(clock.Names(), (std::vector<std::string>{"early", "late1", "late2", "child complete",
                                                       "complete", "kill"}));
    EXPECT_EQ(m.ActiveTweenCount(), 0);
    EXPECT_EQ(m.ActiveSequenceCount(), 0);
}

TEST(Kill, CompleteOnATweenThatStays) {
    TweenManager m;
    Clock clock(m);
    Property p;
    // Without auto-kill the completed tween stays with the manager, which is what allows Restart
    // on the same handle later.
    TweenHandle t = Linear(m, p, 4.0f, 1.0f).SetAutoKill(false).OnComplete(clock.Mark("complete"));
    clock.Frames(3);
    t.Complete();
    EXPECT_EQ(p.value, 4.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    clock.Frames(3);
    EXPECT_EQ(clock.CountOf("complete"), 1);
    t.Restart();
    p.value = 0.0f;
    // Half of the 1 s replay from 0 to 4, hence 2.
    clock.Frames(30);
    EXPECT_NEAR(p.value, 2.0f, 1e-4);  // replays from the start it first read
    EXPECT_EQ(m.ActiveTweenCount(), 1);
}

TEST(Link, OwnerEndingKillsTheTweenAtTheNextStep) {
    TweenManager m;
    Clock clock(m);
    Property p;
    auto owner = std::make_unique<Lifetime>();
    TweenHandle t = Linear(m, p, 1.0f, 1.0f)
                        .SetLink(owner->Observe())
                        .OnComplete(clock.Mark("complete"))
                        .OnKill(clock.Mark("kill"));
    Sequence s = m.CreateSequence();
    Property child;
    s.Append(Linear(m, child, 1.0f, 1.0f).SetLink(owner->Observe()));
    clock.Frames(10);
    const int writes = p.writes;
    const int childWrites = child.writes;
    // Ending the owner does not run the kill hook by itself: the mark is recorded in frame 11,
    // during the next Update, and not in frame 10.
    owner->End();
    clock.Frames(1);
    EXPECT_FALSE(t.IsActive());
    // The count has not moved, so the link is checked before the tween is stepped and no last
    // value is written.
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(child.writes, childWrites);  // a linked child stops too; its sequence runs on
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(clock.CountOf("complete"), 0);
    EXPECT_EQ(clock.FrameOf("kill"), 11);
}

TEST(Link, KillOwnedByKillsOnlyThatOwnersTweens) {
    TweenManager m;
    Clock clock(m);
    Property mine, theirs, complete;
    Lifetime owner, other;
    Linear(m, mine, 1.0f, 1.0f).SetLink(owner.Observe());
    Linear(m, complete, 3.0f, 1.0f).SetLink(owner.Observe()).OnComplete(clock.Mark("complete"));
    Linear(m, theirs, 1.0f, 1.0f).SetLink(other.Observe());
    clock.Frames(6);
    // Six frames are 0.1 s, so the killed tween stays at 0.1 while the other owner's goes on to
    // 0.2. Completion is off unless asked for, so no hook runs.
    m.KillOwnedBy(owner.Key());
    clock.Frames(6);
    EXPECT_NEAR(mine.value, 0.1f, 1e-4);
    EXPECT_NEAR(theirs.value, 0.2f, 1e-4);
    EXPECT_EQ(clock.CountOf("complete"), 0);
    EXPECT_EQ(m.ActiveTweenCount(), 1);

    // The earlier tween on this property is dead, so completing by owner needs a new one.
    Linear(m, complete, 3.0f, 1.0f).SetLink(owner.Observe()).OnComplete(clock.Mark("complete"));
    // With completion requested the end value and the hook arrive inside this call; no frame runs
    // in between.
    m.KillOwnedBy(owner.Key(), true);
    EXPECT_EQ(complete.value, 3.0f);
    EXPECT_EQ(clock.CountOf("complete"), 1);
}

TEST(Creation, TweenMadeInsideACallbackStartsInTheNextUpdate) {
    TweenManager m;
    Clock clock(m);
    Property first, second, third;
    TweenHandle made;
    Linear(m, first, 1.0f, 0.05f).OnComplete([&] { made = Linear(m, second, 1.0f, 0.5f); });
    Sequence s = m.CreateSequence();
    s.InsertCallback(0.05f, [&] { Linear(m, third, 1.0f, 0.5f); });
    clock.Frames(3);  // both callbacks run in frame 3
    EXPECT_TRUE(made.IsActive());
    // Not even a start value may be written in the frame that created the tween.
    EXPECT_EQ(second.writes, 0);
    EXPECT_EQ(third.writes, 0);
    clock.Frames(1);
    EXPECT_NEAR(second.value, kFrame / 0.5f, 1e-5);  // exactly one frame of progress
    EXPECT_NEAR(third.value, kFrame / 0.5f, 1e-5);
}

TEST(Creation, CallbacksMayKillAndCompleteWhileTheManagerSteps) {
    TweenManager m;
    Clock clock(m);
    Property a, b, c;
    TweenHandle victim = Linear(m, b, 1.0f, 1.0f).OnKill(clock.Mark("victim killed"));
    Sequence s = m.CreateSequence();
    s.InsertCallback(0.1f, [&] {
        victim.Kill();
        s.Kill();  // kills the sequence whose callback is running
    });
    // Shares its position with the callback that kills the sequence and was added after it, so the
    // kill has to stop the rest of the same step.
    s.InsertCallback(0.1f, clock.Mark("after kill"));
    // Declared before it is assigned because the update hook captures it by reference and uses it
    // to complete the tween.
    TweenHandle self;
    self = Linear(m, c, 2.0f, 1.0f)
               .OnUpdate([&] {
                   if (c.value > 0.5f)
                       self.Complete();  // completes itself from inside its own step
               })
               .OnComplete(clock.Mark("self complete"));
    clock.Frames(30);
    EXPECT_EQ(clock.CountOf("after kill"), 0);
    EXPECT_EQ(clock.FrameOf("victim killed"), 6);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(c.value, 2.0f);
    EXPECT_EQ(clock.CountOf("self complete"), 1);
    EXPECT_EQ(m.ActiveTweenCount(), 0);
    (void)a;
}

TEST(Creation, CallbackMayReplaceItsOwnHook) {
    TweenManager m;
    Clock clock(m);
    Property p;
    TweenHandle t;
    // The hook replaces itself while it is running. It handles the first of the three loops, which
    // leaves two for the replacement.
    t = Linear(m, p, 1.0f, 0.1f).SetLoops(3).OnStepComplete([&] {
        t.OnStepComplete(clock.Mark("replacement"));
    });
    clock.Frames(30);
    EXPECT_EQ(clock.CountOf("replacement"), 2);
}

TEST(Handles, StayHarmlessAfterTheirTweenDies) {
    TweenManager m;
    Clock clock(m);
    Property p, q;
    TweenHandle old = Linear(m, p, 1.0f, 0.1f);
    clock.Frames(10);  // completed and recycled
    EXPECT_FALSE(old.IsActive());
    TweenHandle fresh = Linear(m, q, 1.0f, 1.0f);
    old.Kill();
    // Setters on a dead handle can still be chained but must have no effect. If the delay reached
    // the new tween, its value would still be 0 after the six frames below.
    old.SetDelay(5.0f).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
    clock.Frames(6);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NEAR(q.value, 0.1f, 1e-4);
    EXPECT_FALSE(old == fresh);

    TweenHandle orphan;
    {
        // The manager is destroyed at the end of this block while the handle lives on, so the
        // calls after it must cope without a manager.
        TweenManager gone;
        orphan = gone.To(p.Get(), p.Set(), 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    EXPECT_DOUBLE_EQ(orphan.Elapsed(), 0.0);
}

TEST(Capacity, ReservesWithoutLimiting) {
    TweenManager m;
    m.SetCapacity(100, 10);
    Clock clock(m);
    // Sized once and never grown: the getters and setters hold the address of their Property, and
    // a reallocation would leave them dangling.
    std::vector<Property> props(150);
    for (Property& p : props)
        Linear(m, p, 1.0f, 0.5f);
    for (int i = 0; i < 20; ++i)
        m.CreateSequence().AppendInterval(0.2f);
    EXPECT_EQ(m.ActiveTweenCount(), 150);
    EXPECT_EQ(m.ActiveSequenceCount(), 20);
    // Thirty frames are exactly the tweens' 0.5 s; the sequences are already done after twelve.
    clock.Frames(30);
    EXPECT_EQ(m.ActiveTweenCount(), 0);
    EXPECT_EQ(m.ActiveSequenceCount(), 0);
    for (const Property& p : props)
        EXPECT_EQ(p.value, 1.0f);
}

TEST(Manager, InstallAndTargets) {
    TweenManager m;
    TweenManager::Install(&m);
    EXPECT_EQ(TweenManager::Current(), &m);
    Property p;
    int target = 0;
    // Only the address of the variable serves as the key; its value plays no part.
    TweenManager::Current()->To(p.Get(), p.Set(), 1.0f, 1.0f).SetTarget(&target);
    EXPECT_EQ(m.CountTarget(&target), 1);
    m.KillTarget(&target);
    EXPECT_EQ(m.CountTarget(&target), 0);
    // Install takes a plain pointer to a local manager. Clearing it leaves none installed for the
    // tests that run afterwards.
    TweenManager::Install(nullptr);
    EXPECT_EQ(TweenManager::Current(), nullptr);
}

}  // namespace
