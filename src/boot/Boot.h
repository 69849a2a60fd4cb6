#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/backend/GameLoop.h"

namespace engine {
class PreferenceStore;
}

// The one start-up of the game. The program, the bot's in-process driver and every test that
// needs the whole game build the running game here, so they all run the same game; they differ
// only in the backend they ask for and the clock they give it.
namespace boot {

struct BootOptions {
    // The backend: window or headless, control on standard input, size, fixed step.
    engine::RunOptions run;
    // Folder of the saved game, created when missing; the preference store lives in it.
    std::string dataDir;
    // The assets folder (tables, art, sounds).
    std::string assetsDir;
    // Seed of the random generator; without one a seed is drawn. Either way it is logged, so
    // any run can be repeated.
    std::optional<std::uint64_t> seed;
    // A language name or locale code that overrides the device's; empty keeps the device's.
    std::string language;
    // The scene to start in; empty starts where a player starts (scenes::FirstScene).
    std::string startScene;
    // The local clock frozen at this moment ("YYYY-MM-DD HH:MM:SS"); empty keeps the real clock.
    std::string clock;
    // The digest (tablecheck::TablesDigest) of tables the build checked when it packed them:
    // tables with this digest are not checked again. Empty: the tables are always checked.
    std::string checkedTablesDigest;
    // A saved game that does not exist yet is made when the caller asks (RunningGame::Prefs()
    // .CreateFile()) instead of during the start; sets wait in memory until then. The browser asks
    // once its first frame is up.
    bool putOffNewSavedGame = false;
    // Checks the puzzle's rules at rest after every frame a shot would be taken, logging each
    // broken one as an error (always on in debug builds; tools and tests ask for it in release).
    bool checkBoard = false;
};

// A start-up that cannot go on; what() is the message for the player, ExitCode() the code the
// program exits with (1: the machine cannot run it, 2: the options are wrong).
class BootError : public std::runtime_error {
  public:
    BootError(const std::string& message, int exitCode)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int ExitCode() const { return m_exitCode; }

  private:
    int m_exitCode;
};

// The game as Boot leaves it: the data folder, assets, random generator, language and clock set,
// the preference store installed, the backend open, every scene registered and the first one
// asked for. The first frame builds it, so a control client can still set preferences and the
// clock before any scene reads them. One per process at a time (the engine and the store are
// installed process-wide). Destroying it runs no quit callback (as a killed app): a caller that
// wants the app's quit asks the loop to Quit first.
class RunningGame {
  public:
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    engine::GameLoop& Loop() { return *m_loop; }
    engine::PreferenceStore& Prefs() { return *m_prefs; }
    // The seed the random generator runs on.
    std::uint64_t Seed() const { return m_seed; }
    // Runs the loop until the game quits; the program's exit code.
    int Run() { return m_loop->Run(); }

  private:
    friend std::unique_ptr<RunningGame> Boot(const BootOptions& options);
    RunningGame() = default;

    std::unique_ptr<engine::PreferenceStore> m_prefs;
    std::unique_ptr<engine::GameLoop> m_loop;
    std::uint64_t m_seed = 0;
};

// Builds the running game. Throws BootError when it cannot (no data folder, no backend, an
// unknown start scene).
std::unique_ptr<RunningGame> Boot(const BootOptions& options);

}  // namespace boot
