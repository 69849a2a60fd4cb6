// quill_bot: plays whole games of the puzzle headless with a simple strategy and reports what
// happened. Every shot goes through the control protocol's "shoot" (the real input loop).
//
//   quill_bot [--games N] [--seed S] [--data-dir DIR] [--max-shots N]
//       plays N games (declining the continue, restarting from the game-over popup) and prints
//       one JSON object: games, shots, merges, best brick, best and last scores, simulated and
//       wall seconds, and how many times faster than real time the games ran.
//   quill_bot --journal --data-dir DIR
//       plays on and on (resuming whatever DIR holds) and after every shot that came to rest
//       writes one line {"seq", "shots", "total_shots", "cells"} to standard output, once that
//       state is in the preference store; it is meant to be killed.
//   quill_bot --soak --games N [--seed S] --data-dir DIR
//       plays N games with random shots at random moments (see BotSoak.h), resuming whatever DIR
//       holds; it stops at the first broken rule of a board at rest (exit code 3).
//   quill_bot --check --data-dir DIR
//       opens the game left in DIR, lets the resumed board finish what was pending and prints
//       {"ready", "broken" (the rules of a board at rest it breaks), "seq", "shots",
//       "total_shots", "cells", "status"}.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "BotSoak.h"
#include "BotStrategy.h"
#include "PuzzleDriver.h"
#include "board/InGameData.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "scenes/BoardControl.h"

namespace {

namespace fs = std::filesystem;
using bot::Json;

constexpr const char* kSeqKey = "BOT_JOURNAL_SEQ";

struct Totals {
    int games = 0;
    long shots = 0;
    long merges = 0;
    int bestBrick = 0;
    int bestScore = 0;
    int lastScore = 0;
};

// The most memory the process held at once, in MB.
double MaxResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int MaxCell(const std::vector<int>& cells) {
    return cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end());
}

// Answers the popups a game shows: declines the continue, restarts from the result, thanks the
// new building, closes anything else. True when a game ended here.
bool HandleGameOver(bot::PuzzleDriver& game) {
    bool ended = false;
    for (int round = 0; round < 4; ++round) {
        const std::vector<std::string> popups = game.Popups();
        if (popups.empty()) break;
        ended = bot::AnswerTopPopup(game, popups.back(), false) || ended;
        game.Advance(0.6);
    }
    return ended;
}

// Plays one shot with the strategy; false when no shot could be taken.
bool PlayShot(bot::PuzzleDriver& game, Totals& totals) {
    if (!game.WaitUntilReady(20.0)) return false;
    Json board = game.Board();
    std::vector<int> cells = board["cells"].get<std::vector<int>>();
    const int waiting = board.value("waiting", 0);
    const int column = bot::ChooseColumn(cells, waiting);
    Json shot = game.Shoot(column);
    if (!shot.value("accepted", false)) return false;
    ++totals.shots;
    return true;
}

int RunGames(bot::PuzzleDriver& game, int games, int maxShots) {
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    const double simStart = game.SimulatedSeconds();
    const int mergesBefore = StatisticsData::GetTotalBrickMergeCount();
    int shotsThisGame = 0;
    int scoreThisGame = 0;
    int stuck = 0;
    while (totals.games < games) {
        if (PlayShot(game, totals)) {
            ++shotsThisGame;
            stuck = 0;
            scoreThisGame = std::max(scoreThisGame, StatisticsData::GetCurrentScore());
            totals.bestBrick = std::max(totals.bestBrick, MaxCell(InGameData::i_BrickMatrixList));
            if (shotsThisGame < maxShots) continue;
            // A game that runs too long is given up the way a player retries from the menu.
            game.Tap("MenuButton");
            game.Advance(0.5);
            game.Tap("RetryButton");
            game.Advance(1.0);
        } else if (!HandleGameOver(game)) {
            if (game.WaitUntilReady(5.0) || ++stuck < 3) continue;
            std::cerr << "quill_bot: the game is stuck; state " << game.State().dump() << "\n";
            break;
        }
        totals.lastScore = scoreThisGame;
        totals.bestScore = std::max(totals.bestScore, scoreThisGame);
        ++totals.games;
        shotsThisGame = 0;
        scoreThisGame = 0;
    }
    totals.merges = StatisticsData::GetTotalBrickMergeCount() - mergesBefore;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double simulated = game.SimulatedSeconds() - simStart;
    Json report{{"games", totals.games},
                {"shots", totals.shots},
                {"merges", totals.merges},
                {"best_brick", totals.bestBrick},
                {"best_score", totals.bestScore},
                {"last_score", totals.lastScore},
                {"simulated_seconds", simulated},
                {"wall_seconds", wall},
                {"speed", wall > 0 ? simulated / wall : 0.0},
                {"max_rss_mb", MaxResidentMb()}};
    std::cout << report.dump() << std::endl;
    return totals.games == games ? 0 : 1;
}

Json StoredSnapshot() {
    Json cells = Json::array();
    for (int i = 0; i < 35; ++i)
        cells.push_back(CPrefs::ReturnIndexValue(i));
    return Json{{"seq", CPrefs::Store().GetInt(kSeqKey, 0)},
                {"shots", InGameData::ShootCount()},
                {"total_shots", StatisticsData::GetTotalShootBrickCount()},
                {"cells", cells},
                {"status", static_cast<int>(InGameData::GetGameStats())}};
}

int RunJournal(bot::PuzzleDriver& game) {
    Totals totals;
    for (;;) {
        if (!PlayShot(game, totals)) {
            if (!HandleGameOver(game)) game.Advance(0.2);
            continue;
        }
        if (!game.WaitUntilAtRest(20.0)) continue;
        // The state at rest is in the store; a sequence number written after it marks it.
        const int seq = CPrefs::Store().GetInt(kSeqKey, 0) + 1;
        CPrefs::Store().SetInt(kSeqKey, seq);
        std::cout << StoredSnapshot().dump() << std::endl;
    }
}

int RunCheck(bot::PuzzleDriver& game) {
    const bool ready = game.WaitUntilAtRest(30.0);
    Json report = StoredSnapshot();
    report["ready"] = ready;
    report["game_over"] = game.Board().value("game_over", false);
    report["popups"] = game.State()["popups"];
    report["broken"] = ready ? Json(scenes::CheckBoardAtRest()) : Json::array();
    std::cout << report.dump() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the puzzle headless and reports the games."};
    int games = 3;
    std::uint64_t seed = 1;
    std::string dataDir;
    int maxShots = 2000;
    bool journal = false;
    bool check = false;
    bool soak = false;
    app.add_option("--games", games, "Games to play")->check(CLI::Range(1, 100000));
    app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--data-dir", dataDir, "Folder of the saved game (default: a fresh one)");
    app.add_option("--max-shots", maxShots, "Shots after which a game is given up");
    app.add_flag("--journal", journal, "Play on and on, writing each state at rest");
    app.add_flag("--check", check, "Resume the saved game and check the board at rest");
    app.add_flag("--soak", soak, "Random shots at random moments until --games games end");
    CLI11_PARSE(app, argc, argv);

    bool fresh = false;
    if (dataDir.empty()) {
        dataDir = (fs::temp_directory_path() / fmt::format("quill-bot-{}", getpid())).string();
        fs::remove_all(dataDir);
        fresh = true;
    }
    int code = 0;
    {
        bot::DriverOptions options;
        options.dataDir = dataDir;
        options.seed = seed;
        bot::PuzzleDriver game(options);
        if (check) {
            code = RunCheck(game);
        } else if (soak) {
            code = bot::RunSoak(game, games, seed);
        } else if (journal) {
            code = RunJournal(game);
        } else {
            code = RunGames(game, games, maxShots);
        }
    }
    if (fresh) fs::remove_all(dataDir);
    return code;
}
