/*
 * Checks the engine's clock and frame loop: scaled against unscaled time, the number of fixed
 * steps in a frame, the cutting of a time span into frames, and the order of a frame's phases.
 * Tests drive frames through Frames or engine.Advance, then read the static Time values or the
 * lists that probe behaviours and hooks filled on the way. Expected numbers depend on the frames
 * run before them, so the steps inside a test cannot be reordered.
 */
#include "CoreFixture.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {
// Groups fixed steps by frame: FixedUpdate counts into the last entry and Update opens the next
// one. This relies on fixed steps running before Update within a frame.
class Counter : public Behaviour {
  public:
    std::vector<int> fixedPerFrame{0};
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        ++fixedPerFrame.back();
        fixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override { fixedPerFrame.push_back(0); }
};
}  // namespace

TEST_F(CoreTest, TimeAdvancesScaledAndUnscaledPerFrame) {
    Frames(1, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);  // the frame that is running keeps its step
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // Scaled time is 0.1 + 0.1 * 0.5 = 0.15, while unscaled time is 0.1 + 0.1 = 0.2.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.15, 1e-6);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.2, 1e-6);

    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Frames(1, -1.0f);  // a negative step counts as none
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.2, 1e-6);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::kDefaultFixedDeltaTime);
}

TEST_F(CoreTest, FixedStepsFollowAnAccumulatorWithAClamp) {
    Counter& c = Make("C").AddComponent<Counter>();
    Frames(1);  // Start
    c.fixedPerFrame = {0};
    struct Case {
        float dt;
        int steps;
    };
    // 0.01 s frames step every other frame; 0.05 s frames carry their remainder; a 1 s stall
    // runs only 8 steps and drops the rest.
    const std::vector<Case> cases = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2},
                                     {0.05f, 3}, {1.0f, 8},  {0.02f, 1}};
    std::vector<int> expected;
    // With a 0.02 step the accumulator goes 0.01, 0.02 (1 step), 0.05 (2, leaving 0.01), 0.06 (3).
    // Had the stall kept its rest, the last frame would run more than 1 step.
    for (const Case& k : cases) {
        Frames(1, k.dt);
        expected.push_back(k.steps);
    }
    // The last Update opened an entry that no later frame filled.
    c.fixedPerFrame.pop_back();
    EXPECT_EQ(c.fixedPerFrame, expected);
    for (float d : c.fixedDeltas)
        EXPECT_FLOAT_EQ(d, 0.02f);  // DeltaTime inside a fixed step
}

TEST_F(CoreTest, TheEngineAdvancesByWholeFramesAndTweensOnTheirClocks) {
    float scaled = 0.0f, unscaled = 0.0f;
    TweenManager& tweens = engine.Tweens();
    tweens.FromTo<float>([&](float v) { scaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.FromTo<float>([&](float v) { unscaled = v; }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
    Time::SetTimeScale(0.5f);
    // 0.5 / 0.02 gives 25 frames; at half scale the one-second tweens reach 0.25 and 0.5.
    EXPECT_EQ(engine.Advance(0.5f, 0.02f), 25);
    EXPECT_NEAR(scaled, 0.25f, 1e-4);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    EXPECT_EQ(engine.Advance(0.05f, 0.02f), 3);  // 0.02 + 0.02 + 0.01
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.55, 1e-5);
}

TEST_F(CoreTest, TheFrameRunsItsPhasesInTheirFixedOrder) {
    std::vector<std::string> order;
    struct Probe : Behaviour {
        std::vector<std::string>* order = nullptr;
        bool started = false;
        void FixedUpdate() override { order->push_back("fixed"); }
        void Update() override {
            order->push_back("update");
            // Started once, so the zero-delay Invoke appears a single time, in the second frame.
            if (!started) {
                started = true;
                StartCoroutine(Body());
                Invoke([this] { order->push_back("invoke"); }, 0.0f);
            }
        }
        void LateUpdate() override { order->push_back("late"); }
        void OnDestroy() override { order->push_back("destroy"); }
        Routine Body() {
            for (;;) {
                co_await NextFrame();
                order->push_back("routine");
            }
        }
    };
    Probe& p = Make("P").AddComponent<Probe>();
    p.order = &order;
    engine.AddFrameHook(FramePhase::AfterInput, [&] { order.push_back("input"); });
    engine.AddFrameHook(FramePhase::AfterLateUpdate, [&] { order.push_back("layout"); });
    engine.SetRenderHook([&] { order.push_back("render"); });
    engine.Tweens().DelayedCall(0.0f, [&] { order.push_back("tween"); });
    Frames(1);
    order.clear();
    engine.Tweens().DelayedCall(0.0f, [&] { order.push_back("tween"); });
    // Destruction is deferred: the object still runs this frame's phases, and "destroy" comes
    // after layout but before render.
    p.GetGameObject().Destroy();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "update", "routine", "invoke",
                                               "tween", "late", "layout", "destroy", "render"}));
}
