// The bakes the first frame of a software window makes, one picture each: a small sky stretched
// to the whole screen, a panel shrunk a little, a town tile drawn at under two thirds of its
// size, a panel slice stretched; opaque and soft-edged pictures.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/backend/video/Resample.h"

namespace {

std::vector<std::uint32_t> Picture(int w, int h, bool softEdges) {
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < words.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const int x = int(i % std::size_t(w)), y = int(i / std::size_t(w));
        const bool edge = softEdges && (x < 4 || y < 4 || x >= w - 4 || y >= h - 4);
        words[i] = (edge ? (state >> 24) << 24 : 0xFF000000u) | (state & 0xFFFFFFu);
    }
    return words;
}

void Resample(benchmark::State& state, int sw, int sh, int w, int h, bool softEdges) {
    const std::vector<std::uint32_t> source = Picture(sw, sh, softEdges);
    for (auto _ : state) {
        auto out = engine::ResampleArgb(source.data(), sw, {0, 0, sw, sh}, w, h, 0xFFFFFFFFu, false,
                                        false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

BENCHMARK_CAPTURE(Resample, sky_to_screen, 52, 93, 540, 960, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Resample, panel_shrunk, 154, 89, 150, 87, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Resample, tile_shrunk, 768, 768, 480, 480, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Resample, slice_stretched, 24, 24, 352, 388, true)->Unit(benchmark::kMicrosecond);

}  // namespace
