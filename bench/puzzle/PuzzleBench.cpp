// The puzzle measured as a player's device runs it, headless, on one core:
//   BM_BotGame      a whole game played by the bot at a 1/60 s step; "speed" is game time over
//                   wall time (the goal: at least 300 times real time)
//   BM_BusiestFrame the most expensive frame of a five-brick merge with its falls, chained
//                   scans and effects (manual time: the slowest frame; goal under 0.3 ms)
//   BM_RenderFrame  one frame of a busy board drawn at 540 x 960 by the software renderer
//                   (goal under 6 ms)
// Each also reports the process's resident memory ("rss_mb"; goal under 80 MB for the headless
// puzzle).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BotStrategy.h"
#include "PuzzleDriver.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/PopupManager.h"

namespace {

namespace fs = std::filesystem;
using bot::Json;

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0.0;
}

std::string FreshFolder(const std::string& tag) {
    const fs::path d =
        fs::temp_directory_path() / ("quill-bench-" + std::to_string(getpid()) + tag);
    fs::remove_all(d);
    return d.string();
}

std::vector<Json> SavedBoard(const std::vector<std::pair<int, int>>& cells, int lastActioned) {
    std::vector<Json> prefs = {
        {{"key", "GAME_PLAYING_STATUS"}, {"type", "int"}, {"value", 1}},
        {{"key", "HIGHEST_BRICK_LEVEL_KEY"}, {"type", "int"}, {"value", 14}},
        {{"key", "LAST_MOVE_MERGE_KEY"}, {"type", "int"}, {"value", lastActioned}}};
    for (int i = 0; i < 35; ++i) {
        int v = 0;
        for (auto [cell, value] : cells)
            if (cell == i) v = value;
        prefs.push_back(
            {{"key", "MKV" + std::to_string(i)}, {"type", "string"}, {"value", std::to_string(v)}});
    }
    for (int i = 0; i < 5; ++i)
        prefs.push_back({{"key", "PVK" + std::to_string(i)}, {"type", "string"}, {"value", "2"}});
    return prefs;
}

void BM_BotGame(benchmark::State& state) {
    double simulated = 0, wall = 0;
    long shots = 0;
    int seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = FreshFolder("-bot");
        bot::DriverOptions options;
        options.dataDir = dir;
        options.seed = static_cast<std::uint64_t>(seed++);
        auto game = std::make_unique<bot::PuzzleDriver>(options);
        state.ResumeTiming();
        const double simStart = game->SimulatedSeconds();
        const auto start = std::chrono::steady_clock::now();
        // Play until the board overflows; answer the new-building popup on the way.
        for (int shot = 0; shot < 3000; ++shot) {
            if (!game->WaitUntilReady(20.0)) {
                if (game->PopupVisible("Popup - New_Building")) {
                    game->Tap("Popup - New_Building/OkButton");
                    game->Advance(0.5);
                    continue;
                }
                break;
            }
            Json board = game->Board();
            game->Shoot(
                bot::ChooseColumn(board["cells"].get<std::vector<int>>(), board["waiting"]));
            ++shots;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += game->SimulatedSeconds() - simStart;
        state.PauseTiming();
        game.reset();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["speed"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["shots_per_game"] =
        static_cast<double>(shots) / static_cast<double>(state.iterations());
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BusiestFrame(benchmark::State& state) {
    // A plus of five 8s around cell 26 with stacks above three of its arms: the rescan at start
    // merges the five, the survivor falls, the stacks fall into the emptied cells and scan again.
    const std::vector<std::pair<int, int>> cells = {
        {21, 8}, {25, 8}, {26, 8},  {27, 8},   {31, 8},   {30, 16}, {32, 32},
        {20, 2}, {16, 4}, {22, 64}, {15, 128}, {11, 256}, {17, 512}};
    double slowest = 0;
    int seed = 1;
    for (auto _ : state) {
        const std::string dir = FreshFolder("-busy");
        bot::DriverOptions options;
        options.dataDir = dir;
        options.seed = static_cast<std::uint64_t>(seed++);
        options.prefs = SavedBoard(cells, 26);
        auto game = std::make_unique<bot::PuzzleDriver>(options);
        double worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            game->Loop().RunFrame();
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(worst);
        slowest = std::max(slowest, worst);
        game.reset();
        fs::remove_all(dir);
    }
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK(BM_BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_RenderFrame(benchmark::State& state) {
    const std::string dir = FreshFolder("-render");
    bot::DriverOptions options;
    options.dataDir = dir;
    options.prefs = SavedBoard({{30, 2},
                                {31, 4},
                                {32, 8},
                                {33, 16},
                                {34, 32},
                                {25, 64},
                                {26, 128},
                                {27, 256},
                                {28, 512},
                                {29, 1024},
                                {20, 2048},
                                {21, 4096},
                                {22, 8192},
                                {23, 16384},
                                {24, 2},
                                {15, 4},
                                {16, 8},
                                {17, 16}},
                               -1);
    auto game = std::make_unique<bot::PuzzleDriver>(options);
    game->Advance(0.5);
    auto device = engine::SdlRenderDevice::Offscreen(540, 960);
    engine::RenderPipeline::Render(*device);  // textures up and texts laid out once
    for (auto _ : state) {
        engine::RenderPipeline::Render(*device);
        benchmark::ClobberMemory();
    }
    state.counters["rss_mb"] = ResidentMb();
    device.reset();
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
