// Input a careless or hostile client sends the shipped program: every line gets exactly one
// answer, a refusal is an error answer, and the game goes on serving the next command.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"

namespace {

using controltest::FreshFolder;
using controltest::Game;
using controltest::Json;
namespace fs = std::filesystem;

class HostileInputTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshFolder(""); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Sends a line, expects an error answer that mentions `says`, and a working game after it.
    void ExpectRefused(Game& game, const std::string& line, const std::string& says) {
        Json answer = game.SendLine(line);
        EXPECT_EQ(answer["ok"], false) << line.substr(0, 200) << " -> " << answer.dump();
        EXPECT_NE(answer.value("error", "").find(says), std::string::npos)
            << line.substr(0, 200) << " -> " << answer.dump();
        EXPECT_EQ(game.Ok({{"cmd", "frames"}, {"count", 1}})["frames"], 1)
            << "after " << line.substr(0, 200);
    }

    fs::path dir;
};

TEST_F(HostileInputTest, NumbersNoDoubleCanHoldAreRefusedWhereverTheyStand) {
    Game game(dir);
    const std::string huge(400, '9');
    const struct {
        std::string line;
        std::string says;
    } cases[] = {
        {R"({"cmd": "frames", "count": 1, "unused": 1e400})", "number overflow"},
        {R"({"cmd": "state", "unused": -1e400})", "number overflow"},
        {R"({"cmd": "frames", "count": )" + huge + "}", "number overflow"},
        {R"({"cmd": "state", "deep": [[{"x": -)" + huge + "}]]}", "number overflow"},
    };
    for (const auto& c : cases)
        ExpectRefused(game, c.line, c.says);
}

TEST_F(HostileInputTest, FieldsOutsideTheirRangeAreRefused) {
    Game game(dir);
    const struct {
        Json command;
        std::string says;
    } cases[] = {
        {{{"cmd", "press"}, {"x", 1e308}, {"y", 0}}, "\"x\" must be between"},
        {{{"cmd", "move"}, {"x", 0}, {"y", -1e308}}, "\"y\" must be between"},
        {{{"cmd", "release"}, {"x", 3e38}, {"y", 0}, {"space", "world"}}, "\"x\" must be between"},
        {{{"cmd", "clock"}, {"advance", 1e300}}, "outside"},
        {{{"cmd", "clock"}, {"advance", -9.2e18}}, "outside"},
        {{{"cmd", "frames"}, {"count", 1e18}}, "out of range"},
    };
    for (const auto& c : cases)
        ExpectRefused(game, c.command.dump(), c.says);

    // The clock reaches the last second it can name, and not one beyond; "set" refuses the
    // same dates.
    game.Ok({{"cmd", "clock"}, {"set", "9999-12-31 23:59:58"}});
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"advance", 1}})["now"], "9999-12-31 23:59:59");
    ExpectRefused(game, Json{{"cmd", "clock"}, {"advance", 1}}.dump(), "outside");
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"advance", 0}})["now"], "9999-12-31 23:59:59");
    game.Ok({{"cmd", "clock"}, {"set", "0001-01-01 00:00:00"}});
    ExpectRefused(game, Json{{"cmd", "clock"}, {"advance", -1}}.dump(), "outside");
}

TEST_F(HostileInputTest, EveryLineGetsOneAnswerEvenBlankOrOverlong) {
    Game game(dir);
    ExpectRefused(game, "", "empty line");
    ExpectRefused(game, " \t  ", "empty line");
    // Two megabytes in one line: refused without being held, and the next line is served.
    const std::string overlong =
        R"({"cmd": "state", "pad": ")" + std::string(2 * 1024 * 1024, 'a') + "\"}";
    ExpectRefused(game, overlong, "line longer than 1048576 bytes");
    // A line just under the limit is still read as a command.
    const std::string longest =
        R"({"cmd": "frames", "count": 2, "pad": ")" + std::string(1024 * 1024 - 64, 'b') + "\"}";
    EXPECT_EQ(game.SendLine(longest)["frames"], 2);
}

TEST_F(HostileInputTest, ScreenshotsGoOnlyToRegularFilesAndFailuresAreReported) {
    Game game(dir);
    game.Ok({{"cmd", "frames"}, {"count", 1}});
    const fs::path fifo = dir / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {"/dev/full", "not a regular file"},
        {fifo.string(), "not a regular file"},
        {dir.string(), "not a regular file"},
        {(dir / "a").string() + std::string(1, '\0') + "b.png", "NUL"},
        {"", "must not be empty"},
    };
    for (const auto& c : cases)
        ExpectRefused(game, Json{{"cmd", "screenshot"}, {"path", c.path}}.dump(), c.says);
    // Nothing was written under the part of the path before the NUL.
    EXPECT_FALSE(fs::exists(dir / "a"));

    // A link is followed: the picture lands in the file it names, and the answer says which.
    const fs::path real = dir / "real.png";
    const fs::path link = dir / "link.png";
    fs::create_symlink(real, link);
    Json answer = game.Ok({{"cmd", "screenshot"}, {"path", link.string()}});
    EXPECT_EQ(answer["path"], fs::canonical(real).string());
    EXPECT_TRUE(fs::is_regular_file(real));
    EXPECT_TRUE(fs::is_symlink(link));
    // No scratch file is left beside the picture.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        files += entry.path().filename().string().find(".writing") != std::string::npos;
    EXPECT_EQ(files, 0);
}

}  // namespace
