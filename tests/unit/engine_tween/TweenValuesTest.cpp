/*
 * Checks the values tweens produce: the ease functions and keyed curves on their own, then tweens
 * over each value type, with delays, relative and From targets, loop types, update passes and
 * pausing. Expected values are worked out by hand from the elapsed share of the duration, so most
 * tests choose a linear ease and stop at a simple fraction of it. Tests that need different scaled
 * and unscaled times, or the fixed pass, call the manager directly, because Clock passes the same
 * time for both and only runs Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

using engine::Color;
using engine::Ease;
using engine::EaseCurve;
using engine::LoopType;
using engine::TweenHandle;
using engine::TweenManager;
using engine::UpdateType;
using engine::Vec2;
using engine::Vec3;
using tween_test::Clock;
using tween_test::kFrame;
using tween_test::Property;

namespace {

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    // The list is written out by hand, so a new ease is covered only once it is added here.
    const std::vector<Ease> all = {
        Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
        Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
        Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InBack,    Ease::OutBack,
        Ease::OutElastic, Ease::OutBounce};
    for (Ease e : all) {
        // The cast number in the message tells which ease failed, as the loop gives no other hint.
        EXPECT_NEAR(engine::EvaluateEase(e, 0.0), 0.0, 1e-9) << static_cast<int>(e);
        EXPECT_NEAR(engine::EvaluateEase(e, 1.0), 1.0, 1e-9) << static_cast<int>(e);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // The in-out eases are sampled on either side of the middle, where their formula changes.
    // InOutQuad, for example, gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 2 * 0.25^2 = 0.875 at 0.75.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3, 0.3},          {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},    {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},      {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InQuart, 0.5, 0.0625},      {Ease::OutQuart, 0.5, 0.9375},
        {Ease::InOutQuart, 0.75, 0.96875}, {Ease::OutSine, 1.0 / 3.0, 0.5},
        {Ease::InSine, 2.0 / 3.0, 0.5},    {Ease::InOutSine, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-9)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Results above 1 are intended for this ease, so EvaluateEase must not clamp its output.
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.7), 1.0);  // overshoots
}

TEST(Ease, KeyedCurveInterpolatesLinearlyAndHoldsItsEnds) {
    // The keys are given out of order, so the curve has to sort them. At 0.25 it is halfway from 0
    // to 0.8, at 0.75 halfway from 0.8 to 1.
    EaseCurve curve = EaseCurve::FromKeys({{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.8f}});
    EXPECT_NEAR(curve.Evaluate(0.25), 0.4, 1e-6);
    EXPECT_NEAR(curve.Evaluate(0.75), 0.9, 1e-6);
    EXPECT_NEAR(curve.Evaluate(1.0), 1.0, 1e-6);
    // These keys do not cover the whole range: before 0.2 the first value holds and after 0.8 the
    // last one, with no extrapolation.
    EaseCurve late = EaseCurve::FromKeys({{0.2f, 0.0f}, {0.8f, 1.0f}});
    EXPECT_DOUBLE_EQ(late.Evaluate(0.1), 0.0);
    EXPECT_DOUBLE_EQ(late.Evaluate(0.9), 1.0);

    TweenManager m;
    Clock clock(m);
    Property p;
    m.To(p.Get(), p.Set(), 10.0f, 1.0f).SetEase(EaseCurve::FromFunction([](float t) {
        return t * t;
    }));
    clock.Frames(30);
    // Halfway through, the function gives 0.5 * 0.5 = 0.25, and 0.25 of the way from 0 to 10 is
    // 2.5.
    EXPECT_NEAR(p.value, 2.5f, 1e-3);
}

TEST(Tween, DrivesEveryValueTypeToItsEnd) {
    TweenManager m;
    Clock clock(m);
    // The getters and setters capture these locals by reference, so they must stay in scope for as
    // long as the clock runs.
    float f = 0.0f;
    int i = 0;
    Vec2 v2;
    Vec3 v3(1, 1, 1);
    Color c{0, 0, 0, 0};
    m.To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 0.5f).SetEase(Ease::Linear);
    m.To([&] { return i; }, [&](int v) { i = v; }, 10, 0.5f).SetEase(Ease::Linear);
    m.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(4, -4), 0.5f).SetEase(Ease::Linear);
    m.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3(3, 5, 7), 0.5f).SetEase(Ease::Linear);
    m.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.25f, 1}, 0.5f)
        .SetEase(Ease::Linear);
    clock.Frames(15);  // halfway
    EXPECT_NEAR(f, 1.0f, 1e-4);
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4);
    EXPECT_NEAR(v3.z, 4.0f, 1e-4);
    EXPECT_NEAR(c.g, 0.25f, 1e-4);
    clock.Frames(15);
    // Exact comparison from here on: a finished tween must leave precisely its end value, with no
    // rounding from interpolation.
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vec2(4, -4));
    EXPECT_EQ(v3, Vec3(3, 5, 7));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(m.ActiveTweenCount(), 0);
}

TEST(Tween, DefaultEaseIsTheManagersAndReadsStartWhenItStarts) {
    TweenManager m;
    Clock clock(m);
    Property p;
    p.value = 1.0f;
    // No ease is set, so the manager's default applies, and the delay leaves time to change the
    // property before the tween reads it.
    m.To(p.Get(), p.Set(), 3.0f, 1.0f).SetDelay(0.5f);
    p.value = 2.0f;  // changed before the tween starts: the tween starts from here
    clock.Frames(60);
    // One second less the 0.5 s delay is half of the tween. OutQuad gives 0.75 there, so the value
    // is 2.75 on the way from 2 to 3.
    EXPECT_NEAR(p.value, 2.0f + 1.0f * engine::EvaluateEase(Ease::OutQuad, 0.5), 1e-4);
}

TEST(Tween, RelativeAndFrom) {
    TweenManager m;
    Clock clock(m);
    Property rel, from;
    rel.value = 5.0f;
    from.value = 5.0f;
    // Relative makes the 2 an offset from the start value: 5 to 7, with 6 halfway.
    m.To(rel.Get(), rel.Set(), 2.0f, 0.5f).SetRelative().SetEase(Ease::Linear);
    TweenHandle f = m.To(from.Get(), from.Set(), 0.0f, 0.5f).SetEase(Ease::Linear);
    // From turns the tween around: it runs from 1 to the property's current 5, so it stands at 3
    // halfway. The 0 passed to To is not where it ends.
    f.From(1.0f);
    EXPECT_EQ(from.value, 1.0f);  // jumps to the From value at once
    clock.Frames(15);
    EXPECT_NEAR(rel.value, 6.0f, 1e-4);
    EXPECT_NEAR(from.value, 3.0f, 1e-4);
    clock.Frames(15);
    EXPECT_EQ(rel.value, 7.0f);
    EXPECT_EQ(from.value, 5.0f);  // ends where the property was
}

// What one loop type should give for a linear tween from 0 to 1 with three loops of 0.1 s.
struct LoopCase {
    LoopType type;
    float afterOneStep;  // value after one step of 0.13 s into loops of 0.1 s
    float atEnd;         // value after all three loops
};

class Loops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loops, LeftoverTimeCarriesIntoTheNextLoop) {
    TweenManager m;
    Clock clock(m);
    Property p;
    int loops = 0;
    m.To(p.Get(), p.Set(), 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(3, GetParam().type)
        .OnStepComplete([&] { ++loops; });
    // The step overshoots the first loop by 0.03 s, which must count towards the second: 0.3 for
    // Restart, 1 - 0.3 for Yoyo and 1 + 0.3 for Incremental.
    clock.Frames(1, 0.13f);
    EXPECT_NEAR(p.value, GetParam().afterOneStep, 1e-4);
    EXPECT_EQ(loops, 1);
    // One step covers the remaining 0.17 s and far more. It must still report both remaining loops
    // and stop after the third, where Yoyo, on an odd loop, ends at 1 and Incremental at 3.
    clock.Frames(1, 1.0f);
    EXPECT_NEAR(p.value, GetParam().atEnd, 1e-5);
    EXPECT_EQ(loops, 3);
}

INSTANTIATE_TEST_SUITE_P(Types, Loops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.3f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 0.7f, 1.0f},
                                           LoopCase{LoopType::Incremental, 1.3f, 3.0f}));

TEST(Tween, InfiniteYoyoNeverCompletes) {
    TweenManager m;
    Clock clock(m);
    Property p;
    bool done = false;
    TweenHandle t = m.To(p.Get(), p.Set(), 16.0f, 0.5f)
                        .SetEase(Ease::OutSine)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { done = true; });
    // 3600 frames are 60 s, or 120 loops of 0.5 s. That number is even, so the next loop runs
    // outward from 0.
    clock.Frames(60 * 60);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(done);
    EXPECT_EQ(t.CompletedLoops(), 120);
    EXPECT_TRUE(std::isinf(t.Duration()));
    clock.Frames(15);  // a quarter of the way into an outward loop
    EXPECT_NEAR(p.value, 16.0 * engine::EvaluateEase(Ease::OutSine, 0.5), 1e-3);
    t.Complete();  // ends with the loop it is in
    EXPECT_TRUE(done);
    // The tween was on its way out, so the loop's end is 16; on a way back it would be 0.
    EXPECT_EQ(p.value, 16.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, UnscaledTweensRunWhileGameTimeIsStopped) {
    TweenManager m;
    Property scaled, unscaled;
    m.To(scaled.Get(), scaled.Set(), 1.0f, 0.5f).SetEase(Ease::Linear);
    m.To(unscaled.Get(), unscaled.Set(), 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
    // Update takes the scaled time first and the unscaled time second; a zero in the first place
    // stands for a stopped game.
    for (int i = 0; i < 15; ++i)
        m.Update(0.0f, kFrame);
    EXPECT_EQ(scaled.writes, 0);  // a stopped clock does not even start it
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4);
    // The other way round: only scaled time passes, which moves one tween to halfway and leaves
    // the other where it was.
    m.Update(0.25f, 0.0f);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-4);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4);
}

TEST(Tween, FixedTweensStepOnlyInTheFixedPass) {
    TweenManager m;
    Property fixed, normal;
    m.To(fixed.Get(), fixed.Set(), 1.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    m.To(normal.Get(), normal.Set(), 1.0f, 0.1f).SetEase(Ease::Linear);
    m.Update(0.02f, 0.02f);
    EXPECT_EQ(fixed.writes, 0);
    m.FixedUpdate(0.02f);
    m.FixedUpdate(0.02f);
    // Two fixed steps of 0.02 s are 0.4 of the 0.1 s duration; the earlier Update added nothing.
    EXPECT_NEAR(fixed.value, 0.4f, 1e-5);
    EXPECT_NEAR(normal.value, 0.2f, 1e-5);  // untouched by the fixed pass
}

TEST(Tween, PausedTweenKeepsItsPlaceAndDelayedCallFires) {
    TweenManager m;
    Clock clock(m);
    Property p;
    TweenHandle t = m.To(p.Get(), p.Set(), 1.0f, 0.5f).SetEase(Ease::Linear);
    int calls = 0;
    m.DelayedCall(0.25f, [&] { ++calls; });
    clock.Frames(6);
    t.Pause();
    // The delayed call is due at 0.25 s, frame 15, which falls in this pause, so its count shows
    // that pausing one tween does not hold up the others.
    clock.Frames(30);
    EXPECT_NEAR(p.value, 0.2f, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(calls, 1);
    t.Play();
    // Six frames ran before the pause, so the remaining 24 complete the 30 frames of the 0.5 s
    // tween.
    clock.Frames(24);
    EXPECT_EQ(p.value, 1.0f);
}

}  // namespace
