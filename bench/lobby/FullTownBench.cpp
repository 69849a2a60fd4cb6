// The finished town measured against the puzzle in the same run, headless, on one core:
//   BM_FullTownFrameLogic   one frame of game logic with all 21 buildings standing, three
//                           townsfolk walking and a payout's pieces always in flight; goal
//                           under 1 ms
//   BM_FullTownFrameRender  the same frame drawn at 540 x 960 by the software renderer; goal
//                           under 6 ms
// Both report "puzzle_ms" (a resting board with its HUD, same kind of frame) and "ratio".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PuzzleDriver.h"
#include "app/MainUIManager.h"
#include "common/BenchFigures.h"
#include "engine/Engine.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "meta/CharacterMoveManager.h"
#include "meta/QuestManager.h"
#include "meta/TownSprites.h"

namespace {

namespace fs = std::filesystem;
using bot::Json;

// Each iteration starts a new game in its own scratch folder, puts it at the end of the town's
// progress through preset prefs, and averages the time of 300 frames. Run drives both benchmarks
// in a fixed order: OpenGame, AddWalkers, two seconds to get going, then MeanMs, whose untimed
// hook launches the payouts. Once the iterations are over, PuzzleMs takes the same kind of
// measurement on the puzzle scene, and its mean is the divisor of the ratio. A game is destroyed
// before its folder is deleted.
constexpr int kFrames = 300;
// A payout is claimed this often (frames), so its pieces are always on their way.
constexpr int kPayoutEvery = 30;

// The process id keeps parallel runs apart and the tag keeps the measurements of one run apart.
// Leftovers under the same name are deleted, so no earlier save is picked up; the folder itself is
// not created here.
std::string FreshFolder(const std::string& tag) {
    const fs::path d =
        fs::temp_directory_path() / ("quill-bench-town-" + std::to_string(getpid()) + tag);
    fs::remove_all(d);
    return d.string();
}

Json IntPref(const char* key, int value) {
    return {{"key", key}, {"type", "int"}, {"value", value}};
}

// Both scenes share the two base prefs; the town adds its progress values on top. Half a second is
// advanced before the game is handed over, which keeps the start of the scene out of the measured
// frames.
std::unique_ptr<bot::PuzzleDriver> OpenGame(const std::string& dir, bool town) {
    bot::DriverOptions options;
    options.dataDir = dir;
    options.prefs = {IntPref("TUTORAIL_COMPLETE_COUNT", 36), IntPref("ReviewStatus", 1)};
    if (town) {
        // The road's end: 21 buildings, no site.
        for (const Json& p : {IntPref("QUEST_BASIC_PROGRESS_VALUE", 22),
                              IntPref("QUEST_CONSTRUCTION_PROGRESS_VALUE", 21),
                              IntPref("QUEST_BUILDING_PROGRESS_VALUE", 21),
                              IntPref("QUEST_REWARD_PROGRESS_VALUE", 20)}) {
            options.prefs.push_back(p);
        }
    }
    options.startScene = town ? "MainScene" : "InGameScene";
    auto game = std::make_unique<bot::PuzzleDriver>(options);
    game->Advance(0.5);
    return game;
}

// Three townsfolk walking between the buildings (every plot is built, so none walks on its own).
void AddWalkers(engine::Scene& lobby) {
    QuestManager* quest = lobby.FindObjectOfType<QuestManager>(true);
    if (!quest) return;
    // Slot and name pair up by position: k = 1 puts the second kFolk entry beside building 10. A
    // slot without a building is skipped, which leaves fewer walkers.
    const int slots[] = {3, 10, 16};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* building = quest->buildingObjects[slots[k]].Get();
        if (!building) continue;
        const std::string name = TownSprites::kFolk[static_cast<std::size_t>(k)];
        // Created under the building's parent, so a walker is a sibling of the building and not
        // part of it.
        engine::GameObject& folk = lobby.CreateObject(name, building->GetTransform().Parent());
        auto& skeleton = folk.AddComponent<engine::SkeletonAnimation>();
        skeleton.AddSkin(name, TownSprites::Folk(name, false), TownSprites::Folk(name, true));
        skeleton.AddSkin(name + "_back", TownSprites::Folk(name, true));
        skeleton.SetSkin(name);
        skeleton.SetSortingLayerName("Background");
        skeleton.SetSortingOrder(2000);
        auto& walker = folk.AddComponent<CharacterMoveManager>();
        // Skeleton and route are set here, before Run advances the game, so they are in place for
        // the walker's first frames.
        walker.myCharactor = skeleton;
        walker.waypoints = {engine::Vec3{-1.2f, -0.8f, 0}, engine::Vec3{0.0f, -0.9f, 0},
                            engine::Vec3{1.2f, -0.8f, 0}};
    }
}

// Fires on frames 0, 30, 60 and so on up to 270, ten payouts in a 300-frame measurement. Frame 0
// counts, so pieces are launched ahead of the first timed frame.
void Payout(engine::Scene& lobby, int frame) {
    if (frame % kPayoutEvery != 0) return;
    if (auto* ui = lobby.FindObjectOfType<MainUIManager>(true)) {
        ui->ShowGoldAndMoveToCashArea(550, engine::Vec3{0.0f, 0.0f, 0.0f},
                                      e_CashGainType::building);
    }
}

// Mean milliseconds of `frame` over kFrames frames; `before` runs untimed ahead of each.
double MeanMs(const std::function<void(int)>& before, const std::function<void()>& frame) {
    return benchfig::MeanMs(kFrames, before, frame);
}

// The puzzle's frame of the same kind, measured in this run.
double PuzzleMs(bool render) {
    const std::string dir = FreshFolder(render ? "-puzzle-render" : "-puzzle-logic");
    auto game = OpenGame(dir, false);
    double ms = 0;
    if (render) {
        auto device = engine::SdlRenderDevice::Offscreen(540, 960);
        // One untimed draw first, so the one-off cost of a first frame stays out of the mean.
        engine::RenderPipeline::Render(*device);
        // When drawing is measured, the logic frame moves to the untimed hook: the picture still
        // advances, but only Render is counted.
        ms = MeanMs([&](int) { game->Loop().RunFrame(); },
                    [&] { engine::RenderPipeline::Render(*device); });
    } else {
        ms = MeanMs([](int) {}, [&] { game->Loop().RunFrame(); });
    }
    game.reset();
    fs::remove_all(dir);
    return ms;
}

void Run(benchmark::State& state, bool render) {
    double town = 0;
    // The whole game is rebuilt for each iteration. The variable town is overwritten each time, so
    // the counters below show the last iteration's mean, while the reported time covers them all.
    for (auto _ : state) {
        const std::string dir = FreshFolder(render ? "-render" : "-logic");
        auto game = OpenGame(dir, true);
        engine::Scene* lobby = game->Loop().GetEngine().Scenes().GetSceneByName("MainScene");
        if (!lobby) {
            // Leaving here also skips the puzzle measurement and the counters, so a failed run
            // reports no ratio.
            state.SkipWithError("no lobby");
            return;
        }
        AddWalkers(*lobby);
        game->Advance(2.0);  // the walkers under way
        // Checked after the two seconds, since a second scene could appear during them and its
        // work would be counted as the town's.
        if (game->Loop().GetEngine().Scenes().SceneCount() != 1) {
            state.SkipWithError("the lobby is not alone: a puzzle or loading screen is up");
            return;
        }
        if (render) {
            auto device = engine::SdlRenderDevice::Offscreen(540, 960);
            engine::RenderPipeline::Render(*device);
            town = MeanMs(
                [&](int i) {
                    // The payout comes before the logic frame, so that frame already handles the
                    // new pieces before it is drawn.
                    Payout(*lobby, i);
                    game->Loop().RunFrame();
                },
                [&] { engine::RenderPipeline::Render(*device); });
        } else {
            town = MeanMs([&](int i) { Payout(*lobby, i); }, [&] { game->Loop().RunFrame(); });
        }
        // The library wants seconds and MeanMs returns milliseconds: 0.8 ms is passed as 0.0008.
        state.SetIterationTime(town / 1000.0);
        game.reset();
        fs::remove_all(dir);
    }
    const double puzzle = PuzzleMs(render);
    state.counters["town_ms"] = town;
    state.counters["puzzle_ms"] = puzzle;
    state.counters["ratio"] = puzzle > 0 ? town / puzzle : 0.0;
}

void BM_FullTownFrameLogic(benchmark::State& state) {
    Run(state, false);
}
// Manual time is needed because loading the game happens inside the loop. The count is fixed, as
// the library would otherwise choose it from the tiny reported frame time and repeat the slow
// setup many times.
BENCHMARK(BM_FullTownFrameLogic)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_FullTownFrameRender(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_FullTownFrameRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
