// One whole engine frame with a busy scene: 200 behaviours, 100 looping sequences of five tweens
// each (500 running tweens) moving objects, and 60 colliders with kinematic bodies, a third of
// them triggers, so the physics pass has real contacts to track.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

// A behaviour with the kind of work game code does each frame: read its place, count frames.
class Worker : public Behaviour {
  public:
    void Update() override {
        m_sum += GetTransform().WorldPosition().x * 0.001f;
        if (++m_frames % 30 == 0) m_sum = 0.0f;
    }
    void FixedUpdate() override { m_fixed += 1; }
    float m_sum = 0.0f;
    int m_frames = 0;
    int m_fixed = 0;
};

void BuildScene(Engine& engine) {
    Scene& scene = engine.Scenes().CreateScene("Bench");
    TweenManager& tweens = engine.Tweens();
    GameObject& board = scene.CreateObject("Board");
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject("Object" + std::to_string(i), &board.GetTransform());
        o.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        o.AddComponent<Worker>();
        if (i < 60) {
            BoxCollider2D& c = o.AddComponent<BoxCollider2D>();
            c.SetSize({1.2f, 1.2f});
            c.SetTrigger(i % 3 == 0);
            o.AddComponent<Rigidbody2D>();
        }
    }
    for (int s = 0; s < 100; ++s) {
        Transform& t = board.GetTransform().GetChild(s);
        Sequence seq = tweens.CreateSequence();
        for (int k = 0; k < 5; ++k) {
            const float dx = (k % 2 == 0) ? 0.5f : -0.5f;
            seq.Append(tweens
                           .To<Vec3>([&t] { return t.LocalPosition(); },
                                     [&t](Vec3 p) { t.SetLocalPosition(p); },
                                     t.LocalPosition() + Vec3{dx, 0, 0}, 0.3f)
                           .SetLink(t.GetGameObject().Watch()));
        }
        seq.SetLoops(-1, LoopType::Yoyo).SetLink(t.GetGameObject().Watch());
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    BuildScene(engine);
    for (int i = 0; i < 10; ++i)
        engine.Step(1.0f / 60.0f);  // past Start, tweens running
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.counters["tweens"] = engine.Tweens().ActiveTweenCount();
    state.counters["contacts"] = engine.Physics().ContactCount();
}
BENCHMARK(BM_EngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
