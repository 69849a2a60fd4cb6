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

#include "integration/control/ChildProcess.h"

// The shipped program run headless under control from its first scene, in a data folder that
// outlives one run so a test can quit and start again. Every command must succeed unless the
// test asks for the answer itself.
class FlowGame {
  public:
    using Json = nlohmann::json;

    FlowGame(const std::filesystem::path& dataDir, const std::string& logPath,
             std::vector<std::string> extra = {})
        : m_log(logPath) {
        std::vector<std::string> args = {"--headless",     "--control", "--data-dir",
                                         dataDir.string(), "--seed",    "11"};
        args.insert(args.end(), extra.begin(), extra.end());
        m_process = std::make_unique<ChildProcess>(QUILLMERE_BINARY, args, m_log);
    }

    Json Ask(const Json& command) {
        if (!m_process->Send(command.dump())) return nullptr;
        std::optional<std::string> answer = m_process->ReadLine();
        if (!answer) {
            ADD_FAILURE() << "no answer to " << command.dump() << "\n" << Log();
            return nullptr;
        }
        return Json::parse(*answer, nullptr, false);
    }
    Json Ok(const Json& command) {
        Json answer = Ask(command);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << command.dump() << " -> " << answer.dump();
        return answer;
    }

    Json State() { return Ok({{"cmd", "state"}}); }
    void Frames(int count) { Ok({{"cmd", "frames"}, {"count", count}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void SetInt(const std::string& key, int value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    void SetText(const std::string& key, const std::string& value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "string"}, {"value", value}});
    }
    void SetFloat(const std::string& key, double value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "float"}, {"value", value}});
    }
    Json Pref(const std::string& key) { return Ok({{"cmd", "pref"}, {"key", key}})["value"]; }
    // Taps through the real input path; true when a button took the tap.
    bool Tap(const std::string& target) {
        return Ok({{"cmd", "tap"}, {"target", target}}).value("clicked", false);
    }
    void Back() { Ok({{"cmd", "key"}, {"key", "escape"}}); }

    std::vector<std::string> Scenes() { return State()["scenes"].get<std::vector<std::string>>(); }
    std::vector<std::string> Popups() { return State()["popups"].get<std::vector<std::string>>(); }
    bool PopupVisible(const std::string& name) {
        for (const std::string& p : Popups())
            if (p == name) return true;
        return false;
    }
    // Whether the active button at this path (or name) can be pressed; null when there is none.
    Json Interactable(const std::string& name) {
        const Json answer = Ok({{"cmd", "buttons"}});
        for (const Json& b : answer["buttons"]) {
            const std::string path = b["path"];
            const bool endsWithName =
                path.size() > name.size() &&
                path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
            if (path == name || endsWithName) return b["interactable"];
        }
        return nullptr;
    }
    // The label of the first object of that name.
    std::string Text(const std::string& name) {
        Json objects = Ok({{"cmd", "find"}, {"name", name}})["objects"];
        if (objects.empty() || !objects[0].value("text", Json()).is_string()) return {};
        return objects[0]["text"];
    }
    // Runs tenths of a second until the loaded scenes are these; false after `limit` seconds.
    bool WaitForScenes(const std::vector<std::string>& scenes, double limit = 10.0) {
        for (double t = 0.0; t <= limit; t += 0.1) {
            if (Scenes() == scenes) return true;
            Advance(0.1);
        }
        return Scenes() == scenes;
    }
    // Ends the run as the app quits.
    void Quit() {
        Ok({{"cmd", "quit"}});
        m_process->Wait();
    }

    // The program's log so far, and how often a text occurs in it.
    std::string Log() const {
        std::ifstream in(m_log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int LogCount(const std::string& text) const {
        const std::string log = Log();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
    ChildProcess& Process() { return *m_process; }

  private:
    std::string m_log;
    std::unique_ptr<ChildProcess> m_process;
};
