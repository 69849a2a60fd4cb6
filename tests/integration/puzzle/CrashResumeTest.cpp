// The game killed at random moments while a bot plays it, and opened again each time: the
// resumed board finishes what was pending and keeps the rules of a board at rest, and no write
// that was complete before the kill is lost. The bot marks each state it saw at rest with a
// sequence number written after that state, and prints it; the number and the shot counters
// only ever rise from one life of the game to the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "integration/control/ChildProcess.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kLives = 36;
// The sanitized build plays several times slower; its lives are longer by as much.
#ifdef QUILL_SANITIZED
constexpr int kSlowdown = 3;
#else
constexpr int kSlowdown = 1;
#endif

Json LastJson(const std::string& line) {
    Json j = Json::parse(line, nullptr, false);
    return j.is_discarded() ? Json() : j;
}

TEST(CrashResume, KilledAtRandomMomentsTheGameResumesIntact) {
    const fs::path dir = fs::temp_directory_path() / ("quill-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    const std::string log = (dir / "bot.log").string();

    std::mt19937 rng(20240304);
    std::uniform_int_distribution<int> lifetimeMs(40 * kSlowdown, 700 * kSlowdown);
    int lastSeq = 0;
    double lastTotalShots = 0.0;
    int checkedAtRest = 0;
    int sawJournal = 0;

    for (int life = 0; life < kLives; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        {
            ChildProcess player(
                QUILL_BOT_BINARY,
                {"--journal", "--data-dir", data, "--seed", std::to_string(life + 1)}, log);
            ASSERT_TRUE(player.Started());
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs(rng));
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (left.count() <= 0) break;
                std::optional<std::string> line = player.ReadLine(left);
                if (!line) break;
                Json entry = LastJson(*line);
                if (entry.is_object()) {
                    // What the bot saw at rest is already in the store.
                    lastSeq = std::max(lastSeq, entry.value("seq", 0));
                    lastTotalShots = std::max(lastTotalShots, entry.value("total_shots", 0.0));
                    ++sawJournal;
                }
            }
            // The destructor kills the player with SIGKILL, wherever it is.
        }

        ChildProcess checker(QUILL_BOT_BINARY, {"--check", "--data-dir", data}, log);
        std::optional<std::string> line = checker.ReadLine(std::chrono::seconds(30));
        ASSERT_TRUE(line) << "the game did not open again after the kill";
        ASSERT_EQ(checker.Wait(), 0);
        Json report = LastJson(*line);
        ASSERT_TRUE(report.is_object()) << *line;

        EXPECT_GE(report.value("seq", 0), lastSeq) << "a completed write was lost: " << *line;
        EXPECT_GE(report.value("total_shots", 0.0), lastTotalShots)
            << "a completed write was lost: " << *line;
        if (report.value("ready", false)) {
            ++checkedAtRest;
            EXPECT_TRUE(report["broken"].empty()) << report["broken"].dump() << "\n" << *line;
        } else {
            // Only a finished game may keep the board from coming to rest: its popup waits.
            EXPECT_FALSE(report["popups"].empty()) << *line;
        }
        lastSeq = std::max(lastSeq, report.value("seq", 0));
        lastTotalShots = std::max(lastTotalShots, report.value("total_shots", 0.0));
    }
    // The lives were long enough to play: shots at rest were seen and boards were checked.
    EXPECT_GT(sawJournal, kLives);
    EXPECT_GT(checkedAtRest, kLives / 2);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
