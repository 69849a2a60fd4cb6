// The lobby measured against the puzzle in the same run, headless, on one core:
//   BM_LobbyFrameLogic   one frame of game logic with a finger dragging the town (the camera
//                        follows it every frame); goal under 1 ms
//   BM_LobbyFrameRender  one frame of the lobby drawn at 540 x 960 by the software renderer
//                        while the camera moves; goal under 6 ms
// Each also measures the puzzle's frame of the same kind (a resting board with its HUD) and
// reports "puzzle_ms" and "ratio" (lobby over puzzle), so a slower machine reads the same ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PuzzleDriver.h"
#include "common/BenchFigures.h"
#include "engine/Engine.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using bot::Json;

constexpr int kFrames = 300;

std::string FreshFolder(const std::string& tag) {
    const fs::path d =
        fs::temp_directory_path() / ("quill-bench-lobby-" + std::to_string(getpid()) + tag);
    fs::remove_all(d);
    return d.string();
}

std::unique_ptr<bot::PuzzleDriver> OpenGame(const std::string& dir, bool lobby) {
    bot::DriverOptions options;
    options.dataDir = dir;
    options.prefs = {{{"key", "TUTORAIL_COMPLETE_COUNT"}, {"type", "int"}, {"value", 36}}};
    auto game = std::make_unique<bot::PuzzleDriver>(options);
    if (lobby) {
        game->Loop().GetEngine().Scenes().LoadScene("MainScene");
        game->Frames(3);
        // A finger on the town: each measured frame moves it a little further round a circle.
        game->Ok({{"cmd", "press"}, {"x", 270}, {"y", 480}});
        game->Frames(1);
    } else {
        game->Loop().GetEngine().Scenes().LoadScene("InGameScene");
        game->Advance(0.5);
    }
    return game;
}

void MoveFinger(bot::PuzzleDriver& game, int frame) {
    const double a = frame * 0.05;
    game.Ok({{"cmd", "move"}, {"x", 270 + 120 * std::cos(a)}, {"y", 480 + 200 * std::sin(a)}});
}

// Mean milliseconds of `frame` over kFrames frames; `before` runs untimed ahead of each.
double MeanMs(const std::function<void(int)>& before, const std::function<void()>& frame) {
    return benchfig::MeanMs(kFrames, before, frame);
}

double PuzzleLogicMs() {
    const std::string dir = FreshFolder("-puzzle-logic");
    auto game = OpenGame(dir, false);
    const double ms = MeanMs([](int) {}, [&] { game->Loop().RunFrame(); });
    game.reset();
    fs::remove_all(dir);
    return ms;
}

double PuzzleRenderMs() {
    const std::string dir = FreshFolder("-puzzle-render");
    auto game = OpenGame(dir, false);
    auto device = engine::SdlRenderDevice::Offscreen(540, 960);
    engine::RenderPipeline::Render(*device);
    const double ms = MeanMs([&](int) { game->Loop().RunFrame(); },
                             [&] { engine::RenderPipeline::Render(*device); });
    device.reset();
    game.reset();
    fs::remove_all(dir);
    return ms;
}

void BM_LobbyFrameLogic(benchmark::State& state) {
    const double puzzle = PuzzleLogicMs();
    double lobby = 0;
    for (auto _ : state) {
        const std::string dir = FreshFolder("-logic");
        auto game = OpenGame(dir, true);
        lobby = MeanMs([&](int i) { MoveFinger(*game, i); }, [&] { game->Loop().RunFrame(); });
        state.SetIterationTime(lobby / 1000.0);
        game.reset();
        fs::remove_all(dir);
    }
    state.counters["lobby_ms"] = lobby;
    state.counters["puzzle_ms"] = puzzle;
    state.counters["ratio"] = puzzle > 0 ? lobby / puzzle : 0.0;
}
BENCHMARK(BM_LobbyFrameLogic)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_LobbyFrameRender(benchmark::State& state) {
    const double puzzle = PuzzleRenderMs();
    double lobby = 0;
    for (auto _ : state) {
        const std::string dir = FreshFolder("-render");
        auto game = OpenGame(dir, true);
        auto device = engine::SdlRenderDevice::Offscreen(540, 960);
        engine::RenderPipeline::Render(*device);  // textures up and texts laid out once
        lobby = MeanMs(
            [&](int i) {
                MoveFinger(*game, i);
                game->Loop().RunFrame();
            },
            [&] { engine::RenderPipeline::Render(*device); });
        state.SetIterationTime(lobby / 1000.0);
        device.reset();
        game.reset();
        fs::remove_all(dir);
    }
    state.counters["lobby_ms"] = lobby;
    state.counters["puzzle_ms"] = puzzle;
    state.counters["ratio"] = puzzle > 0 ? lobby / puzzle : 0.0;
}
BENCHMARK(BM_LobbyFrameRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
