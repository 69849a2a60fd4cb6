#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "integration/control/ChildProcess.h"

// The shipped program run headless under control, opened straight onto the lobby with the
// tutorial behind the player, in a fresh data folder per test (removed when the test passed).
// Commands given before `Open` reach the game before its first frame.
class LobbyTest : public ::testing::Test {
  protected:
    using Json = nlohmann::json;

    void SetUp() override {
        dir = TestScratchFolder("quill-lobby");
        Start();
    }
    void TearDown() override {
        process.reset();
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Starts the program (again) on the same data folder.
    void Start(std::vector<std::string> extra = {}) {
        process.reset();
        std::vector<std::string> args = {
            "--headless", "--control", "--data-dir", (dir / "data").string(),
            "--seed",     "7",         "--scene",    "MainScene"};
        args.insert(args.end(), extra.begin(), extra.end());
        process =
            std::make_unique<ChildProcess>(QUILLMERE_BINARY, args, (dir / "stderr.log").string());
        Ok({{"cmd", "set_pref"},
            {"key", "TUTORAIL_COMPLETE_COUNT"},
            {"type", "int"},
            {"value", 36}});
    }
    // Builds the lobby and lets its start run.
    void Open() { Frames(2); }

    Json Ask(const Json& command) {
        if (!process->Send(command.dump())) return nullptr;
        std::optional<std::string> line = process->ReadLine();
        if (!line) {
            ADD_FAILURE() << "no answer to " << command.dump() << "\n" << Log();
            return nullptr;
        }
        return Json::parse(*line, nullptr, false);
    }
    Json Ok(const Json& command) {
        Json answer = Ask(command);
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    Json State() { return Ok({{"cmd", "state"}}); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"count", n}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    // Taps an object through the real input path; true when a button clicked.
    bool Tap(const std::string& target) {
        Json answer = Ask({{"cmd", "tap"}, {"target", target}});
        return answer.value("ok", false) && answer.value("clicked", false);
    }
    Json Pref(const std::string& key) { return Ok({{"cmd", "pref"}, {"key", key}})["value"]; }
    std::vector<std::string> Popups() { return State()["popups"].get<std::vector<std::string>>(); }
    bool PopupVisible(const std::string& name) {
        for (const std::string& p : Popups())
            if (p == name) return true;
        return false;
    }
    std::string Log() const {
        std::ifstream in(dir / "stderr.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir;
    std::unique_ptr<ChildProcess> process;
};
