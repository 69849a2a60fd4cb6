// Whole-program starts, each timed against a reference measured in the same run, in pairs:
//   BM_ColdStartToFirstState/empty_cache, /warm_cache
//       exec of `quillmere --headless --control` to the answer of the first `state` after the
//       first frame (the first scene built), with an empty cache folder or one a previous start
//       filled; the reference is `quillmere --version` (the same program loaded, nothing run).
//       Goal: at most 100 ms and at most 3 x the reference.
//   BM_LobbyStartToFirstState/empty_cache, /warm_cache, /nothing_baked
//       the same start into the lobby (`--scene MainScene`, a player past the tutorial) to the
//       first `state` after the lobby's first frame; nothing_baked also turns off the pictures
//       the build drew for the default window (as on another window size), so every picture
//       the first frame shows is rasterized. Same reference and goal.
//   BM_WindowedStartVsBareSdl/default, /gl, /software
//       exec of the windowed game to the answer of its first frame (drawn and presented),
//       against a bare SDL program opening the same window and presenting one cleared frame
//       (bare_sdl_window): each with its own renderer choice (the game takes its software path
//       on a machine without a GPU, SDL OpenGL), both on OpenGL, both on the window's
//       shared-memory surface. Also the resident memory of both after that first frame and
//       after a second of play. Needs a display (make bench runs under Xvfb). Goal: 1.25 x.
//   BM_WindowedStartVsBareSdl/lobby
//       the same with the game started in the lobby (as BM_LobbyStartToFirstState), each
//       program with its own renderer choice.
// Counters hold medians over the iterations; "ratio" is the figure over its reference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/BenchFigures.h"
#include "integration/control/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchfig::Median;
using benchfig::ResidentMbOf;

double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// `quillmere --version` from exec to exit: the cost of loading the program and its libraries.
double VersionMs() {
    const auto start = Clock::now();
    ChildProcess version(QUILLMERE_BINARY, {"--version"});
    while (version.ReadLine()) {
    }
    version.Wait();
    return Milliseconds(start);
}

fs::path BenchRoot(const char* tag) {
    return fs::temp_directory_path() /
           (std::string("quill-bench-") + tag + "-" + std::to_string(getpid()));
}

enum class Cache { Empty, Warm, NothingBaked };

// `lobby`: start in the lobby as a player past the tutorial, else in the game's first scene.
void StartToFirstState(benchmark::State& state, Cache cacheKind, bool lobby) {
    const bool warmCache = cacheKind == Cache::Warm;
    const fs::path root = BenchRoot(lobby ? "lobby" : "startup");
    const fs::path cache = root / "cache";
    // The program's caches live here, never in the user's own folder.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (cacheKind == Cache::NothingBaked) setenv("QUILL_BAKED_SPRITES", "", 1);
    auto startOnce = [&root, lobby](int run, double& ms) {
        const fs::path dataDir = root / ("data" + std::to_string(run));
        std::vector<std::string> args = {"--headless", "--control", "--data-dir", dataDir.string()};
        if (lobby) args.insert(args.end(), {"--scene", "MainScene"});
        const auto start = Clock::now();
        ChildProcess game(QUILLMERE_BINARY, args);
        if (lobby) {
            game.Send(R"({"cmd":"set_pref","key":"TUTORAIL_COMPLETE_COUNT","type":"int",)"
                      R"("value":36})");
            game.ReadLine();
        }
        game.Send(R"({"cmd":"frames","count":1})");
        game.Send(R"({"cmd":"state"})");
        game.ReadLine();
        auto answer = game.ReadLine();
        ms = Milliseconds(start);
        game.Send(R"({"cmd":"quit"})");
        game.ReadLine();
        game.Wait();
        return answer && answer->find("\"ok\":true") != std::string::npos &&
               answer->find(lobby ? "\"MainScene\"" : "\"scenes\":[\"") != std::string::npos;
    };
    int run = 0;
    double ignored = 0;
    if (warmCache && !startOnce(run++, ignored)) state.SkipWithError("no first state");
    std::vector<double> starts, versions;
    for (auto _ : state) {
        if (!warmCache) fs::remove_all(cache);
        versions.push_back(VersionMs());
        double ms = 0;
        if (!startOnce(run++, ms)) {
            state.SkipWithError("no state with a built scene after the first frame");
            break;
        }
        starts.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["start_ms"] = Median(starts);
    state.counters["version_ms"] = Median(versions);
    state.counters["ratio"] = Median(versions) > 0 ? Median(starts) / Median(versions) : 0.0;
    unsetenv("XDG_CACHE_HOME");
    unsetenv("QUILL_BAKED_SPRITES");
    fs::remove_all(root);
}

void BM_ColdStartToFirstState(benchmark::State& state, Cache cache) {
    StartToFirstState(state, cache, false);
}
void BM_LobbyStartToFirstState(benchmark::State& state, Cache cache) {
    StartToFirstState(state, cache, true);
}
// Whole-process starts are timed by hand in milliseconds over a fixed number of launches; the
// start with nothing baked is slow enough that fewer launches say as much.
void Launches(benchmark::internal::Benchmark* b, int count) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(count);
}
void FifteenLaunches(benchmark::internal::Benchmark* b) {
    Launches(b, 15);
}
void SevenLaunches(benchmark::internal::Benchmark* b) {
    Launches(b, 7);
}
BENCHMARK_CAPTURE(BM_ColdStartToFirstState, empty_cache, Cache::Empty)->Apply(FifteenLaunches);
BENCHMARK_CAPTURE(BM_ColdStartToFirstState, warm_cache, Cache::Warm)->Apply(FifteenLaunches);
BENCHMARK_CAPTURE(BM_LobbyStartToFirstState, empty_cache, Cache::Empty)->Apply(FifteenLaunches);
BENCHMARK_CAPTURE(BM_LobbyStartToFirstState, warm_cache, Cache::Warm)->Apply(FifteenLaunches);
BENCHMARK_CAPTURE(BM_LobbyStartToFirstState, nothing_baked, Cache::NothingBaked)
    ->Apply(SevenLaunches);

// `renderer` is SDL_RENDER_DRIVER for both programs ("" leaves each to its own choice).
void BM_WindowedStartVsBareSdl(benchmark::State& state, const char* renderer, bool lobby) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (make bench runs this under Xvfb)");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path root = BenchRoot("window");
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    if (*renderer) setenv("SDL_RENDER_DRIVER", renderer, 1);
    // Nothing to hear, and no sound server to wait for.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<double> games, bares, gameRss, bareRss, playRss;
    int run = 0;
    bool failed = false;
    for (auto _ : state) {
        // The bare window first, then the game, so neither always follows the other's exit.
        auto bareStart = Clock::now();
        ChildProcess bare(BARE_WINDOW_BINARY, {"540", "960"});
        bare.Send("go");
        auto bareAnswer = bare.ReadLine();
        bares.push_back(Milliseconds(bareStart));
        bareRss.push_back(ResidentMbOf(bare.Pid()));
        bare.Send("quit");
        bare.Wait();

        const fs::path dataDir = root / ("data" + std::to_string(run++));
        auto gameStart = Clock::now();
        std::vector<std::string> args = {"--control", "--data-dir", dataDir.string()};
        if (lobby) args.insert(args.end(), {"--scene", "MainScene"});
        ChildProcess game(QUILLMERE_BINARY, args);
        if (lobby) {
            game.Send(R"({"cmd":"set_pref","key":"TUTORAIL_COMPLETE_COUNT","type":"int",)"
                      R"("value":36})");
            game.ReadLine();
        }
        game.Send(R"({"cmd":"frames","count":1})");
        auto gameAnswer = game.ReadLine();
        const double ms = Milliseconds(gameStart);
        games.push_back(ms);
        gameRss.push_back(ResidentMbOf(game.Pid()));
        game.Send(R"({"cmd":"advance","seconds":1})");
        game.ReadLine();
        playRss.push_back(ResidentMbOf(game.Pid()));
        game.Send(R"({"cmd":"quit"})");
        game.ReadLine();
        game.Wait();
        if (!bareAnswer || !gameAnswer || gameAnswer->find("\"ok\":true") == std::string::npos) {
            failed = true;
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    if (failed) state.SkipWithError("a window did not open");
    state.counters["game_ms"] = Median(games);
    state.counters["bare_ms"] = Median(bares);
    state.counters["ratio"] = Median(bares) > 0 ? Median(games) / Median(bares) : 0.0;
    state.counters["game_rss_mb"] = Median(playRss);
    state.counters["first_frame_rss_mb"] = Median(gameRss);
    state.counters["bare_rss_mb"] = Median(bareRss);
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("XDG_CACHE_HOME");
    fs::remove_all(root);
}
void NineLaunches(benchmark::internal::Benchmark* b) {
    Launches(b, 9);
}
BENCHMARK_CAPTURE(BM_WindowedStartVsBareSdl, default, "", false)->Apply(NineLaunches);
BENCHMARK_CAPTURE(BM_WindowedStartVsBareSdl, gl, "opengl", false)->Apply(NineLaunches);
BENCHMARK_CAPTURE(BM_WindowedStartVsBareSdl, software, "software", false)->Apply(NineLaunches);
BENCHMARK_CAPTURE(BM_WindowedStartVsBareSdl, lobby, "", true)->Apply(NineLaunches);

}  // namespace

BENCHMARK_MAIN();
