/*
 * Runs the real game as a child process and talks to it through JSON commands, one line each way,
 * checking what a tool outside the process can see. Each test gets its own folder, and a Game
 * started on that folder does nothing until commands make it run frames. Restarting on the same
 * folder shows what is kept on disk, while the exit code shows whether the process ended in order.
 * Ok is used for commands that must succeed, and Ask or SendLine where an error answer is
 * expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

using controltest::FreshFolder;
using controltest::Game;

// The folder holds what a test's games write, and a test that needs a restart starts two games on
// it.
class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshFolder(""); }
    void TearDown() override {
        // After a failure the folder is left in place so its contents can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(ControlTest, NothingIsBuiltBeforeTheFirstFrameAndTheSceneIsAfterIt) {
    Game game(dir);
    Json before = game.Ok({{"cmd", "state"}});
    // No frame has been asked for, so the process is up and answering while the scene list is
    // still empty.
    EXPECT_EQ(before["scenes"], Json::array());
    EXPECT_TRUE(before["active_scene"].is_null());
    EXPECT_EQ(before["time_scale"], 1.0);
    EXPECT_EQ(before["popups"], Json::array());
    EXPECT_EQ(before["popup_queue"], Json::array());
    // The game's fields exist from the start: what the store holds is readable before any scene
    // (a fresh install: nothing earned yet), and the board is null until the puzzle is built.
    for (const char* field : {"tutorial", "gold", "ruby", "score", "best"})
        EXPECT_EQ(before[field], 0) << field;
    // Compared as a whole object, so an extra or missing item fails too.
    EXPECT_EQ(before["items"], Json({{"skip", 0}, {"magic", 0}, {"hammer", 0}}));
    EXPECT_TRUE(before["language"].is_string());
    EXPECT_TRUE(before["board"].is_null());

    EXPECT_EQ(game.Ok({{"cmd", "frames"}, {"count", 1}})["frames"], 1);
    Json after = game.Ok({{"cmd", "state"}});
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(after["scenes"].size(), 1u);
    EXPECT_EQ(after["active_scene"], after["scenes"][0]);
}

TEST_F(ControlTest, AdvanceRunsWholeFramesOfTheFixedStep) {
    Game game(dir, {"--dt", "0.1"});
    struct Case {
        double seconds;
        int frames;
    };
    // The time is rounded up to whole frames: 0.25 / 0.1 is 2.5 and gives 3. An exact multiple
    // must not gain a frame from rounding errors, so 1.0 gives 10 and 0.1 gives 1, while zero
    // seconds runs none.
    for (const Case& c : {Case{1.0, 10}, Case{0.25, 3}, Case{0.0, 0}, Case{0.1, 1}}) {
        Json answer = game.Ok({{"cmd", "advance"}, {"seconds", c.seconds}});
        EXPECT_EQ(answer["frames"], c.frames) << c.seconds;
    }
    EXPECT_EQ(game.Ok({{"cmd", "state"}})["active_scene"], "PlaceholderScene");
}

TEST_F(ControlTest, PreferencesRoundTripWithEachTypeAndSurviveARestart) {
    struct Case {
        const char* key;
        const char* type;
        Json value;
    };
    // Chosen for the edges of each type: the lowest 32-bit int, a float that is exact in binary
    // (0.25) and one that is not (0.1) but must still read back as 0.1, text outside ASCII, and an
    // empty string, which must stay different from a key never written.
    const Case cases[] = {{"IntKey", "int", 42},
                          {"NegativeInt", "int", -2147483648LL},
                          {"FloatKey", "float", 0.25},
                          {"ShortFloat", "float", 0.1},
                          {"TextKey", "string", "1900/01/01 00:00:01"},
                          {"Unicode", "string", "골드 ゴールド"},
                          {"Empty", "string", ""}};
    {
        // The inner scope ends this game before another one opens the same folder.
        Game game(dir);
        Json never = game.Ok({{"cmd", "pref"}, {"key", "NeverWritten"}});
        // A key that was never written is a successful answer with nulls, not an error.
        EXPECT_TRUE(never["type"].is_null());
        EXPECT_TRUE(never["value"].is_null());
        for (const Case& c : cases)
            game.Ok({{"cmd", "set_pref"}, {"key", c.key}, {"type", c.type}, {"value", c.value}});
        // Read back in a second loop, after all the writes, so a key that overwrote another would
        // show.
        for (const Case& c : cases) {
            Json got = game.Ok({{"cmd", "pref"}, {"key", c.key}});
            EXPECT_EQ(got["type"], c.type) << c.key;
            EXPECT_EQ(got["value"], c.value) << c.key;
        }
        // A key written with another type takes that type.
        game.Ok({{"cmd", "set_pref"}, {"key", "IntKey"}, {"type", "string"}, {"value", "x"}});
        EXPECT_EQ(game.Ok({{"cmd", "pref"}, {"key", "IntKey"}})["type"], "string");
        game.Ok({{"cmd", "quit"}});
        // Waits for the process to end in order, so the values are saved before the next start
        // reads them.
        EXPECT_EQ(game.Process().Wait(), 0);
    }
    Game again(dir);
    Json got = again.Ok({{"cmd", "pref"}, {"key", "FloatKey"}});
    EXPECT_EQ(got["type"], "float");
    EXPECT_EQ(got["value"], 0.25);
    // The later string value has replaced the int 42 on disk as well, not just in the first
    // process.
    EXPECT_EQ(again.Ok({{"cmd", "pref"}, {"key", "IntKey"}})["value"], "x");
}

TEST_F(ControlTest, ClockIsSetAndMovedInLocalCalendarTime) {
    Game game(dir);
    // A leap day, 30 seconds before midnight: moving on by 45 seconds crosses into March and
    // leaves 15 seconds past.
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"set", "2024-02-29 23:59:30"}})["now"],
              "2024-02-29 23:59:30");
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"advance", 45}})["now"], "2024-03-01 00:00:15");
    // 86400 seconds is one day, so a negative advance goes back over the month's end to the same
    // time of day.
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"advance", -86400}})["now"], "2024-02-29 00:00:15");
    // Frames do not move the clock: it follows only the commands once set.
    game.Ok({{"cmd", "advance"}, {"seconds", 2.0}});
    // Advancing by 0 reads the clock without moving it.
    EXPECT_EQ(game.Ok({{"cmd", "clock"}, {"advance", 0}})["now"], "2024-02-29 00:00:15");
}

TEST_F(ControlTest, ScreenshotWritesAPngOfTheWindowSize) {
    Game game(dir, {"--window", "360x640"});
    game.Ok({{"cmd", "frames"}, {"count", 2}});
    fs::path shot = dir / "shot.png";
    EXPECT_EQ(game.Ok({{"cmd", "screenshot"}, {"path", shot.string()}})["path"], shot.string());
    std::ifstream in(shot, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Fatal, because the reads below go as far as byte 23.
    ASSERT_GE(bytes.size(), 24u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    // PNG stores its numbers with the highest byte first, so they are put together by hand,
    // whatever the byte order of the machine.
    auto be32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // The header's data starts after the 8 byte signature, a 4 byte length and a 4 byte chunk
    // name: 8 + 4 + 4 = 16. The height follows 4 bytes later.
    EXPECT_EQ(be32(16), 360);  // IHDR width
    EXPECT_EQ(be32(20), 640);  // IHDR height

    // The folder does not exist, so the save must answer an error instead of creating it or ending
    // the game.
    Json bad = game.Ask({{"cmd", "screenshot"}, {"path", (dir / "no/such/folder/x.png").string()}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_TRUE(bad["error"].is_string());
}

TEST_F(ControlTest, FindTapAndPointerWorkOnTheRealScene) {
    Game game(dir);
    game.Ok({{"cmd", "frames"}, {"count", 1}});

    Json labels = game.Ok({{"cmd", "find"}, {"name", "Value"}})["objects"];
    // A bare name matches at any depth, so the label of each of the five bricks is found.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0]["path"], "Canvas/Bricks/Brick 2/Value");
    EXPECT_EQ(labels[0]["active"], true);
    // Null, not false: the label is no button, so the question does not apply.
    EXPECT_TRUE(labels[0]["interactable"].is_null());
    const Json& rect = labels[0]["rect"];
    EXPECT_GT(rect["w"].get<double>(), 0.0);
    EXPECT_GE(rect["x"].get<double>(), 0.0);
    EXPECT_LE(rect["x"].get<double>() + rect["w"].get<double>(), 540.0);

    Json one = game.Ok({{"cmd", "find"}, {"name", "Brick 8/Value"}})["objects"];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["path"], "Canvas/Bricks/Brick 8/Value");
    // Names in between may be left out: "Bricks/Value" skips the brick that lies between the two
    // and still finds all five.
    EXPECT_EQ(game.Ok({{"cmd", "find"}, {"name", "Bricks/Value"}})["objects"].size(), 5u);
    // The order of the parts counts. Brick 8 lies under Bricks, not above it, so the same names
    // turned round match nothing.
    EXPECT_EQ(game.Ok({{"cmd", "find"}, {"name", "Brick 8/Bricks/Value"}})["objects"],
              Json::array());
    EXPECT_EQ(game.Ok({{"cmd", "find"}, {"name", "Nothing/Value"}})["objects"], Json::array());

    // A plain label can be tapped as well; the target need not be a button, and this scene has
    // none, as the empty list below confirms.
    Json tap = game.Ok({{"cmd", "tap"}, {"target", "Title"}});
    EXPECT_EQ(tap["path"], "Canvas/Title");
    Json missing = game.Ask({{"cmd", "tap"}, {"target", "NoSuchButton"}});
    EXPECT_EQ(missing["ok"], false);
    EXPECT_NE(missing["error"].get<std::string>().find("NoSuchButton"), std::string::npos);
    EXPECT_EQ(game.Ok({{"cmd", "buttons"}})["buttons"], Json::array());

    // The main camera rests at the origin: the world origin is the middle of the window.
    Json press = game.Ok({{"cmd", "press"}, {"x", 0}, {"y", 0}, {"space", "world"}});
    // Half of the 540 x 960 window in each direction.
    EXPECT_NEAR(press["x"].get<double>(), 270.0, 0.5);
    EXPECT_NEAR(press["y"].get<double>(), 480.0, 0.5);
    Json move = game.Ok({{"cmd", "move"}, {"x", 10}, {"y", 20}});
    // Without a "space" field the numbers are taken as screen pixels and come back unchanged,
    // where the world press above was converted.
    EXPECT_EQ(move["x"], 10.0);
    game.Ok({{"cmd", "release"}, {"x", 10}, {"y", 20}, {"space", "screen"}});
    game.Ok({{"cmd", "key"}, {"key", "escape"}});
    game.Ok({{"cmd", "frames"}, {"count", 2}});
}

TEST_F(ControlTest, BadCommandsAnswerAnErrorAndTheGameGoesOn) {
    Game game(dir);
    // Goes from text that is not valid JSON, through JSON that is not an object, to known commands
    // with fields that are missing, of the wrong type or out of range. Among the less obvious
    // ones, 3000000000 does not fit a 32-bit int, 2023 had no February 29, and a clock command may
    // not both set and advance.
    const std::string lines[] = {
        R"({"cmd":)",
        "not json at all",
        "{\"cmd\": \"\xff\xfe\"}",
        "[1, 2, 3]",
        R"({})",
        R"({"cmd": 5})",
        R"({"cmd": "fly"})",
        R"({"cmd": "frames"})",
        R"({"cmd": "frames", "count": "3"})",
        R"({"cmd": "frames", "count": 1.5})",
        R"({"cmd": "frames", "count": -1})",
        R"({"cmd": "advance", "seconds": "soon"})",
        R"({"cmd": "advance", "seconds": 1e12})",
        R"({"cmd": "tap"})",
        R"({"cmd": "find", "name": 3})",
        R"({"cmd": "pref"})",
        R"({"cmd": "set_pref", "key": "k", "type": "int", "value": 1.5})",
        R"({"cmd": "set_pref", "key": "k", "type": "int", "value": 3000000000})",
        R"({"cmd": "set_pref", "key": "k", "type": "float", "value": "x"})",
        R"({"cmd": "set_pref", "key": "k", "type": "bool", "value": true})",
        R"({"cmd": "set_pref", "key": "k", "type": "string"})",
        R"({"cmd": "clock"})",
        R"({"cmd": "clock", "set": "2023-02-29 10:00:00"})",
        R"({"cmd": "clock", "set": "2024-01-01 00:00:00", "advance": 5})",
        R"({"cmd": "press", "x": 1})",
        R"({"cmd": "press", "x": 1, "y": 2, "space": "moon"})",
        R"({"cmd": "key", "key": "z"})",
        R"({"cmd": "screenshot"})",
        R"({"cmd": "shoot", "column": 2})",
        R"({"cmd": "ads", "rewarded": "ready"})",
    };
    // All the lines go to one process, so a bad command that damaged it would also show in the
    // ones after it.
    for (const std::string& line : lines) {
        Json answer = game.SendLine(line);
        EXPECT_EQ(answer["ok"], false) << line << " -> " << answer.dump();
        EXPECT_TRUE(answer["error"].is_string()) << line;
        // The next command is served as if nothing happened.
        EXPECT_EQ(game.Ok({{"cmd", "state"}})["ok"], true) << "after " << line;
    }
    // Well formed commands that the placeholder scene cannot serve give their own reason, so a
    // caller can tell them from a misspelled command.
    EXPECT_EQ(game.SendLine(R"({"cmd": "shoot", "column": 2})")["error"], "no board");
    EXPECT_EQ(game.SendLine(R"({"cmd": "ads", "pay": true})")["error"], "no ad service");
    // Nothing was written by the refused set_pref commands.
    EXPECT_TRUE(game.Ok({{"cmd", "pref"}, {"key", "k"}})["type"].is_null());
}

TEST_F(ControlTest, QuitAndEndOfInputBothExitCleanly) {
    {
        Game game(dir);
        game.Ok({{"cmd", "frames"}, {"count", 1}});
        game.Ok({{"cmd", "quit"}});
        EXPECT_EQ(game.Process().Wait(), 0);
        // Nothing may follow the answer to quit. The short deadline keeps the check from waiting
        // the full minute if the output were still open.
        EXPECT_FALSE(game.Process().ReadLine(std::chrono::milliseconds(2000)).has_value());
    }
    Game game(dir);
    game.Ok({{"cmd", "frames"}, {"count", 1}});
    // No quit is sent: the end of its input alone must make the game leave, with the same exit
    // code 0.
    game.Process().CloseInput();
    EXPECT_EQ(game.Process().Wait(), 0);
}
