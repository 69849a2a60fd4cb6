// The puzzle measured as a player's device runs it, headless, on one core:
//   BM_BotGame            a whole game played by the bot at a 1/60 s step; "speed" is game time
//                         over wall time (goal: at least 500 times real time)
//   BM_BusiestFrame       the frames of a five-brick merge with its falls, chained scans and
//                         effects, after a warm-up game (manual time: the slowest merge frame)
//   BM_RenderFrame        one frame of a full board drawn at 540 x 960 by the software renderer
//                         (goal under 6 ms); BM_RenderFrameWindow the same into a real window
//   BM_Screenshot         the headless screenshot of that board against a plain PNG encode
//                         (goal under 25 ms)
//   BM_EngineFrameWithHud one engine frame of the puzzle scene with its HUD, a finger held down
// Several also report the process's resident memory ("rss_mb").
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BotStrategy.h"
#include "PuzzleDriver.h"
#include "common/BenchFigures.h"
#include "common/PlainPng.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/SdlWindow.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/PopupManager.h"

namespace {

namespace fs = std::filesystem;
using bot::Json;

using benchfig::ResidentMb;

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

// The five-brick merge with its falls and chained scans: only the frames in which a move is
// pending (the merge's own frames), and only after a warm-up game of the same board has filled
// the caches that every later game finds full (sprites, texts, the pool's templates).
void BM_BusiestFrame(benchmark::State& state) {
    // A plus of five 8s around cell 26 with stacks above three of its arms: the rescan at start
    // merges the five, the survivor falls, the stacks fall into the emptied cells and scan again.
    const std::vector<std::pair<int, int>> cells = {
        {21, 8}, {25, 8}, {26, 8},  {27, 8},   {31, 8},   {30, 16}, {32, 32},
        {20, 2}, {16, 4}, {22, 64}, {15, 128}, {11, 256}, {17, 512}};
    auto playMerge = [&cells](int seed, std::vector<double>& mergeFrames) {
        const std::string dir = FreshFolder("-busy");
        bot::DriverOptions options;
        options.dataDir = dir;
        options.seed = static_cast<std::uint64_t>(seed);
        options.prefs = SavedBoard(cells, 26);
        auto game = std::make_unique<bot::PuzzleDriver>(options);
        for (int frame = 0; frame < 240; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            game->Loop().RunFrame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (game->Board().value("pending_moves", 0) > 0) mergeFrames.push_back(seconds);
        }
        game.reset();
        fs::remove_all(dir);
    };
    std::vector<double> warmUp;
    playMerge(1, warmUp);
    double slowest = 0, sum = 0;
    std::size_t count = 0;
    int seed = 2;
    for (auto _ : state) {
        std::vector<double> frames;
        playMerge(seed++, frames);
        if (frames.empty()) {
            state.SkipWithError("the board did not merge");
            break;
        }
        const double worst = *std::max_element(frames.begin(), frames.end());
        for (double f : frames)
            sum += f;
        count += frames.size();
        state.SetIterationTime(worst);
        slowest = std::max(slowest, worst);
    }
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["mean_merge_frame_ms"] = count ? sum / static_cast<double>(count) * 1000.0 : 0;
    state.counters["merge_frames"] =
        static_cast<double>(count) / std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK(BM_BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// A full board of every value, at rest, half a second after loading.
std::unique_ptr<bot::PuzzleDriver> BusyBoard(const std::string& dir) {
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
    return game;
}

// Draws the board on a device until the benchmark is done; the first frame (textures up, texts
// laid out) is not timed.
void RenderLoop(benchmark::State& state, engine::RenderDevice& device) {
    engine::RenderPipeline::Render(device);
    device.Present();
    for (auto _ : state) {
        engine::RenderPipeline::Render(device);
        device.Present();
        benchmark::ClobberMemory();
    }
}

void BM_RenderFrame(benchmark::State& state) {
    const std::string dir = FreshFolder("-render");
    auto game = BusyBoard(dir);
    auto device = engine::SdlRenderDevice::Offscreen(540, 960);
    RenderLoop(state, *device);
    state.counters["rss_mb"] = ResidentMb();
    device.reset();
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn into a real window and presented, with the software path or OpenGL
// (needs a display: make bench runs under Xvfb).
void BM_RenderFrameWindow(benchmark::State& state, const char* renderer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (make bench runs this under Xvfb)");
        for (auto _ : state) {
        }
        return;
    }
    const std::string dir = FreshFolder("-window");
    auto game = BusyBoard(dir);
    setenv("SDL_RENDER_DRIVER", renderer, 1);
    std::string error;
    auto window = engine::SdlWindow::Open("bench", 540, 960, error);
    unsetenv("SDL_RENDER_DRIVER");
    if (!window) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    RenderLoop(state, window->Device());
    window.reset();
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_RenderFrameWindow, software, "software")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrameWindow, gl, "opengl")->Unit(benchmark::kMillisecond);

// The headless screenshot of a full board (the control command's work: draw, read back, write
// the PNG), against the reference of a plain PNG encode of the same picture: libpng at its
// default level and filters, as image libraries write PNGs.
void BM_Screenshot(benchmark::State& state) {
    const std::string dir = FreshFolder("-shot");
    auto game = BusyBoard(dir);
    const std::string shot = dir + "/shot.png", plain = dir + "/plain.png";
    std::string error;
    game->Loop().SaveScreenshot(shot, error);
    // The same picture for the reference encode.
    engine::Image image;
    engine::PngFile::Read(shot, image);
    std::vector<double> shots, plains;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!game->Loop().SaveScreenshot(shot, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        shots.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        t0 = std::chrono::steady_clock::now();
        benchfig::WritePlainPng(plain, image);
        plains.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["screenshot_ms"] = benchfig::Median(shots);
    state.counters["plain_png_ms"] = benchfig::Median(plains);
    state.counters["ratio"] = benchfig::Median(shots) / std::max(1e-9, benchfig::Median(plains));
    state.counters["png_kb"] = static_cast<double>(fs::file_size(shot)) / 1024.0;
    state.counters["plain_png_kb"] = static_cast<double>(fs::file_size(plain)) / 1024.0;
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_Screenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// One whole engine frame of the puzzle scene with its HUD while a finger is held over a column
// (the touch loop asks the UI ray cast whether the finger is over the HUD).
void BM_EngineFrameWithHud(benchmark::State& state) {
    const std::string dir = FreshFolder("-hud");
    auto game = BusyBoard(dir);
    game->Command({{"cmd", "press"}, {"x", 270}, {"y", 700}, {"space", "screen"}});
    game->Frames(10);
    for (auto _ : state)
        game->Loop().RunFrame();
    game->Command({{"cmd", "release"}, {"x", 270}, {"y", 700}, {"space", "screen"}});
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_EngineFrameWithHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
