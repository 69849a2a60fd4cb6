#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/TweenManager.h"

// Counts heap allocations so the step benchmark can show that a frame allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
// Out of line, so the compiler does not pair an inlined free with operator new and warn.
[[gnu::noinline]] void* Take(std::size_t size) {
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void Give(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::TweenManager;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct Brick {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float alpha = 1.0f;
    int landed = 0;
};

// A merge-like timeline on one brick: five tweens and two callbacks, eased as a whole.
Sequence BuildMerge(TweenManager& m, Brick& b) {
    Sequence s = m.CreateSequence();
    s.Insert(0.012f, m.To([&b] { return b.position; }, [&b](Vec3 v) { b.position = v; },
                          Vec3(0, 1, 0), 0.2f));
    s.Insert(0.0275f, m.To([&b] { return b.alpha; }, [&b](float v) { b.alpha = v; }, 0.0f, 0.2f));
    s.Insert(0.0275f, m.To([&b] { return b.scale; }, [&b](Vec3 v) { b.scale = v; },
                           Vec3(1.25f, 1.25f, 1), 0.2f));
    s.Insert(0.2395f,
             m.To([&b] { return b.scale; }, [&b](Vec3 v) { b.scale = v; }, Vec3(1, 1, 1), 0.08f));
    s.Insert(0.3195f, m.To([&b] { return b.alpha; }, [&b](float v) { b.alpha = v; }, 1.0f, 0.09f));
    s.InsertCallback(0.2f, [&b] { ++b.landed; });
    s.InsertCallback(0.3645f, [&b] { ++b.landed; });
    s.SetEase(Ease::OutCubic);
    return s;
}

// 500 tweens in 100 looping sequences, stepped one frame per iteration.
void BM_StepLiveSequences(benchmark::State& state) {
    const int sequences = static_cast<int>(state.range(0));
    TweenManager m;
    m.SetCapacity(sequences * 5, sequences);
    std::vector<Brick> bricks(static_cast<std::size_t>(sequences));
    for (Brick& b : bricks)
        BuildMerge(m, b).SetLoops(-1, LoopType::Yoyo);
    m.Update(kFrame, kFrame);
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        m.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["tweens"] = m.ActiveTweenCount();
    benchmark::DoNotOptimize(bricks.data());
}
BENCHMARK(BM_StepLiveSequences)->Arg(100)->Unit(benchmark::kMicrosecond);

// One merge built, run to its end at 60 frames per second and recycled.
void BM_BuildAndRunMerge(benchmark::State& state) {
    TweenManager m;
    m.SetCapacity(16, 4);
    Brick b;
    for (auto _ : state) {
        BuildMerge(m, b);
        for (int i = 0; i < 25; ++i)
            m.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(b.landed);
}
BENCHMARK(BM_BuildAndRunMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
