#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace boot {
class RunningGame;
}
namespace engine {
class ControlServer;
class GameLoop;
}  // namespace engine

// The whole game run headless inside this process, spoken to through the control protocol the
// way a client on standard input would: the bot, the scenario tests and the benchmarks all play
// through it, so every shot goes through the real input loop. It boots the game as the program
// does (boot::Boot), on the headless backend and a frozen clock, and starts on the puzzle.
//
// One driver at a time per process (the engine installs itself statically). Frames run only
// when a method asks for them.
namespace bot {

using Json = nlohmann::json;

struct DriverOptions {
    // Folder of the saved game (created when missing); the preference store lives in it.
    std::string dataDir;
    std::uint64_t seed = 1;
    // Fixed frame step in seconds.
    double dt = 1.0 / 60.0;
    // Size of the headless picture (screenshots).
    int width = 540;
    int height = 960;
    // Preferences written before the first frame builds the scene (type "int", "float" or
    // "string" in the form of the control protocol's set_pref).
    std::vector<Json> prefs;
    // The local clock, frozen at this moment ("YYYY-MM-DD HH:MM:SS"); empty keeps the real one.
    std::string clock = "2024-03-04 10:00:00";
    // The language, whatever the machine's; empty takes the machine's.
    std::string language = "English";
    // The scene the game starts in.
    std::string startScene = "InGameScene";
};

class PuzzleDriver {
  public:
    // Opens the game; the first frame (run here) builds the puzzle scene. Throws
    // std::runtime_error when the backend cannot open.
    explicit PuzzleDriver(DriverOptions options);
    ~PuzzleDriver();
    PuzzleDriver(const PuzzleDriver&) = delete;
    PuzzleDriver& operator=(const PuzzleDriver&) = delete;

    // Runs one protocol command; the answer carries "ok" (and "error" on failure).
    Json Command(const Json& command);
    // The same, expecting success: throws std::runtime_error with the error otherwise.
    Json Ok(const Json& command);

    Json State();
    // state.board (null when no puzzle is loaded).
    Json Board();
    std::vector<int> Cells();
    // Visible popups.
    std::vector<std::string> Popups();
    bool PopupVisible(const std::string& name);

    void Frames(int count);
    void Advance(double seconds);
    // Runs frames until a shot would be taken (board.ready), the game is over, a popup shows or
    // the time runs out; true when ready.
    bool WaitUntilReady(double maxSeconds = 30.0);
    // As WaitUntilReady, and every brick on the board at rest too: the game takes shots while a
    // merge started by a rescan still animates, a test reading the board waits for it.
    bool WaitUntilAtRest(double maxSeconds = 30.0);
    // Every brick on the board is at rest (status CanMove), the board is not moving and a shot
    // would be taken.
    static bool AtRest();
    // The shoot command's answer.
    Json Shoot(int column);
    // A fresh game offers the 256 brick half a second in: runs frames until the offer shows (at
    // most maxSeconds) and declines it; false when no offer came.
    bool CloseStartOffer(double maxSeconds = 1.0);
    // Taps an object by name or path (the tap command); false when it did not click.
    bool Tap(const std::string& target);
    // A new game after the puzzle was left (what the lobby's play button does in the full
    // game): loads the puzzle scene when none is loaded or coming; false when one was.
    bool PlayAgain();

    // The board's rules at rest broken in any frame so far (checked after every frame in which a
    // shot would be taken; board/BoardInvariants.h), each with its frame.
    const std::vector<std::string>& BrokenRules() const;

    // Seconds of game frames run so far (frames x dt).
    double SimulatedSeconds() const { return static_cast<double>(m_frames) * m_options.dt; }
    long Frames() const { return m_frames; }
    double FrameStep() const { return m_options.dt; }
    engine::GameLoop& Loop();
    const DriverOptions& Options() const { return m_options; }

  private:
    DriverOptions m_options;
    std::unique_ptr<boot::RunningGame> m_game;
    std::unique_ptr<engine::ControlServer> m_server;
    long m_frames = 0;
};

// The assets folder: $QUILL_ASSETS when set, else the source tree's.
std::string AssetsFolder();

}  // namespace bot
