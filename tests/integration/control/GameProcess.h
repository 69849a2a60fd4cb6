#pragma once

// The shipped program run headless under control, for the tests of this folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace controltest {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A fresh data folder per test, removed afterwards.
inline fs::path FreshFolder(const std::string& tag) {
    fs::path dir = TestScratchFolder("quill-control" + tag);
    return dir;
}

// The game run headless under control, spoken to one command at a time. It starts in the small
// placeholder scene, whose few objects these tests know, whatever the game's first scene is.
class Game {
  public:
    explicit Game(const fs::path& dataDir, std::vector<std::string> extra = {})
        : m_log((dataDir / "stderr.log").string()) {
        std::vector<std::string> args = {
            "--headless", "--control", "--data-dir", (dataDir / "data").string(),
            "--seed",     "7",         "--scene",    "PlaceholderScene"};
        args.insert(args.end(), extra.begin(), extra.end());
        m_process = std::make_unique<ChildProcess>(QUILLMERE_BINARY, args, m_log);
    }

    // Sends one raw line and returns the parsed answer (null when none came).
    Json SendLine(const std::string& line) {
        if (!m_process->Send(line)) return nullptr;
        std::optional<std::string> answer = m_process->ReadLine();
        if (!answer) {
            ADD_FAILURE() << "no answer to " << line << "\n" << Log();
            return nullptr;
        }
        Json parsed = Json::parse(*answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << *answer;
        return parsed;
    }
    Json Ask(const Json& command) { return SendLine(command.dump()); }
    // Asks and expects success.
    Json Ok(const Json& command) {
        Json answer = Ask(command);
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }

    ChildProcess& Process() { return *m_process; }
    std::string Log() const {
        std::ifstream in(m_log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::string m_log;
    std::unique_ptr<ChildProcess> m_process;
};

}  // namespace controltest
