// A crash of the shipped program leaves a report in the data folder with what a developer needs
// to repeat it, and the next start says that the report is waiting.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameProcess.h"

namespace {

using controltest::FreshFolder;
using controltest::Game;
using controltest::Json;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// the searches that follow fail rather than this function.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CrashReportTest, AFatalSignalLeavesAReportThatTheNextStartMentions) {
    const fs::path dir = FreshFolder("");
    const fs::path report = dir / "data" / "crash-signal.txt";
    {
        Game game(dir);
        game.Ok({{"cmd", "frames"}, {"count", 2}});
        game.Ok({{"cmd", "set_pref"}, {"key", "last_words"}, {"type", "int"}, {"value", 42}});
        game.Ok({{"cmd", "state"}});
        // Sent only after the state command was answered, so the commands expected in the report
        // have been handled by then.
        ASSERT_EQ(kill(game.Process().Pid(), SIGSEGV), 0);
        EXPECT_EQ(game.Process().Wait(), -1);  // it still dies of the signal
    }
    // Fatal, since without the report the rest would compare against empty text.
    ASSERT_TRUE(fs::exists(report));
    const std::string text = ReadAll(report);
    // Several entries start with a newline so they match only at the start of a line. The commands
    // are expected in compact JSON with sorted keys, which puts "cmd" before "count".
    for (const std::string& expected :
         {std::string("reason: fatal signal 11\n"), std::string("\ntime: "),
          std::string("\nversion: "), std::string("\nseed: 7\n"),
          std::string("last control commands, oldest first:\n  {\"cmd\":\"frames\",\"count\":2}\n"),
          std::string("  {\"cmd\":\"state\"}\n"), std::string("last log lines, oldest first:\n"),
          std::string("Quillmere - seed 7\n")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << "no \"" << expected << "\" in\n"
                                                          << text;
    }

    // The same folder, so this start finds the report left by the first game.
    Game next(dir);
    next.Ok({{"cmd", "frames"}, {"count", 1}});
    next.Ok({{"cmd", "quit"}});
    // The log is read after the process has ended, when nothing more can be added to it.
    EXPECT_EQ(next.Process().Wait(), 0);
    const std::string log = next.Log();
    EXPECT_NE(log.find("a crash report from an earlier run is waiting: " + report.string()),
              std::string::npos)
        << log;
    fs::remove_all(dir);
}

}  // namespace
