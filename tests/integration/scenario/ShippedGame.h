#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "integration/control/ChildProcess.h"

// The shipped program (build/src/quillmere), run headless under control as a child process and
// played only through the control protocol: the game a player gets, from the scene it opens on.
// Time moves only when a command asks for frames, so every wait below is counted in game frames.
// The program checks the board's rules at rest after every frame a shot would be taken, as debug
// builds do, and a quit fails the test on any rule it logged as broken.
class ShippedGame {
  public:
    using Json = nlohmann::json;

    // Starts the program on this data folder with this seed; its log goes to <folder>.log.
    ShippedGame(const std::filesystem::path& dataDir, int seed) : m_log(dataDir.string() + ".log") {
        m_process = std::make_unique<ChildProcess>(
            QUILLMERE_BINARY,
            std::vector<std::string>{"--headless", "--control", "--data-dir", dataDir.string(),
                                     "--seed", std::to_string(seed), "--lang", "English",
                                     "--check-board"},
            m_log);
    }

    bool Started() const { return m_process->Started(); }
    // The program's log so far (for failure messages).
    std::string Log() const {
        std::ifstream in(m_log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // One command and its answer; a failed answer fails the test.
    Json Ok(const Json& command) {
        Json answer = Ask(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    Json Ask(const Json& command) {
        if (!m_process->Send(command.dump())) return Json{{"ok", false}, {"error", "gone"}};
        std::optional<std::string> line = m_process->ReadLine();
        if (!line) return Json{{"ok", false}, {"error", "no answer"}};
        Json answer = Json::parse(*line, nullptr, false);
        return answer.is_discarded() ? Json{{"ok", false}, {"error", *line}} : answer;
    }

    Json State() { return Ok({{"cmd", "state"}}); }
    Json Board() { return State()["board"]; }
    std::vector<int> Cells() {
        const Json board = Board();
        return board.is_object() ? board["cells"].get<std::vector<int>>() : std::vector<int>{};
    }
    void Frames(int count) { Ok({{"cmd", "frames"}, {"count", count}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void SetInt(const std::string& key, int value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    void SetText(const std::string& key, const std::string& value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "string"}, {"value", value}});
    }
    Json Pref(const std::string& key) { return Ok({{"cmd", "pref"}, {"key", key}})["value"]; }

    // Runs frames until the board is at rest: a shot would be taken (board.ready), no move is
    // pending and the board itself has stopped moving (its y stayed the same for a few frames).
    // The frames it took until it came to rest, or -1 when it did not within the limit.
    int FramesUntilAtRest(int limit = 1200) {
        constexpr int kQuietFrames = 3;
        Json lastY;
        int restingSince = -1;
        for (int frames = 0; frames <= limit; ++frames) {
            const Json board = Board();
            const bool resting = board.is_object() && board.value("ready", false) &&
                                 board.value("pending_moves", 1) == 0 && board["y"] == lastY;
            if (!resting) restingSince = -1;
            if (resting && restingSince < 0) restingSince = frames - 1;
            if (resting && frames - restingSince >= kQuietFrames) return restingSince;
            lastY = board.is_object() ? board["y"] : Json();
            Frames(1);
        }
        return -1;
    }

    // Plays from the scene the game opens on to a puzzle ready for its first shot, the way a
    // player does: the notice agreed on a first run, then the lobby's "PlayButton".
    bool ReachThePuzzle(double limitSeconds = 30.0) {
        for (double waited = 0.0; waited <= limitSeconds; waited += 0.5) {
            const Json state = State();
            // A fresh game offers the 256 brick half a second in; the player declines it.
            if (state["popups"] == Json::array({"Popup - Ads_256_Building"})) {
                Ask({{"cmd", "tap"}, {"target", "Popup - Ads_256_Building/CloseButton"}});
                Advance(0.5);
                continue;
            }
            if (state["board"].is_object() && FramesUntilAtRest(60) >= 0) {
                // Until the offer had its time to come.
                Advance(1.0);
                if (State()["popups"].empty()) return FramesUntilAtRest(60) >= 0;
                continue;
            }
            for (const Json& popup : state["popups"]) {
                if (popup != "Popup - Notice") continue;
                Ask({{"cmd", "tap"}, {"target", "Popup - Notice/CheckBoxButton"}});
                Ask({{"cmd", "tap"}, {"target", "Popup - Notice/ConfirmButton"}});
            }
            if (!Ask({{"cmd", "find"}, {"name", "PlayButton"}})["objects"].empty())
                Ask({{"cmd", "tap"}, {"target", "PlayButton"}});
            Advance(0.5);
        }
        return false;
    }

    // Press and release over a column's pad; whether the shot was taken.
    bool Shoot(int column) {
        return Ok({{"cmd", "shoot"}, {"column", column}}).value("accepted", false);
    }

    // Ends the program as the system ends an app it kills (SIGKILL): no quit callback runs.
    void Kill() { m_process.reset(); }
    // Quits as the app does; the exit code. Fails the test on a broken rule of the board.
    int Quit() {
        Ok({{"cmd", "quit"}});
        const int code = m_process->Wait();
        EXPECT_EQ(BrokenRules(), "") << "the board broke its rules at rest";
        return code;
    }
    // The log's lines about a board at rest that broke a rule, one a line; empty when none.
    std::string BrokenRules() const {
        std::istringstream log(Log());
        std::string found;
        for (std::string line; std::getline(log, line);) {
            if (line.find("board at rest breaks a rule") != std::string::npos) found += line + "\n";
        }
        return found;
    }

  private:
    std::string m_log;
    std::unique_ptr<ChildProcess> m_process;
};

// A fresh data folder per test, under the system's temporary folder, removed when the test
// passed.
class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = TestScratchFolder("quill-scenario"); }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    std::filesystem::path Data() const { return dir / "data"; }

    std::filesystem::path dir;
};
