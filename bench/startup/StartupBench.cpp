#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "integration/control/ChildProcess.h"

// Cold start: from spawning `quillmere --headless --control` with a fresh data folder to the
// first answer to {"cmd":"state"}. The program's exit after "quit" is not counted.
static void BM_ColdStartToFirstState(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("quill-bench-startup-" + std::to_string(getpid()));
    int run = 0;
    for (auto _ : state) {
        fs::path dataDir = root / std::to_string(run++);
        auto start = std::chrono::steady_clock::now();
        ChildProcess game(QUILLMERE_BINARY,
                          {"--headless", "--control", "--data-dir", dataDir.string()});
        game.Send(R"({"cmd":"state"})");
        auto answer = game.ReadLine();
        auto end = std::chrono::steady_clock::now();
        if (!answer || answer->find("\"ok\":true") == std::string::npos) {
            state.SkipWithError("no answer to state");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        game.Send(R"({"cmd":"quit"})");
        game.ReadLine();
        game.Wait();
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ColdStartToFirstState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
