#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PuzzleDriver.h"
#include "TempFolder.h"

// A board left in the preference store by an earlier run: the game resumes it when it opens,
// with the waiting brick and previews of the stored queue. Cells are listed by index (row * 5 +
// column; row 6, cells 30..34, is where bricks settle first).
struct SavedGame {
    std::array<int, 35> cells{};
    std::array<int, 5> queue{2, 4, 8, 16, 32};  // the waiting brick, then the four previews
    float y = -3.04f;
    int lastActioned = -1;
    // The highest level a game has announced: 14 keeps the new-building popup away.
    int levelReference = 14;
    std::vector<bot::Json> extra;

    SavedGame& Cell(int index, int value) {
        cells[static_cast<size_t>(index)] = value;
        return *this;
    }
    SavedGame& Int(const std::string& key, int value) {
        extra.push_back({{"key", key}, {"type", "int"}, {"value", value}});
        return *this;
    }

    std::vector<bot::Json> Prefs() const {
        std::vector<bot::Json> prefs;
        prefs.push_back({{"key", "GAME_PLAYING_STATUS"}, {"type", "int"}, {"value", 1}});
        for (int i = 0; i < 35; ++i) {
            prefs.push_back({{"key", "MKV" + std::to_string(i)},
                             {"type", "string"},
                             {"value", std::to_string(cells[static_cast<size_t>(i)])}});
        }
        for (int i = 0; i < 5; ++i) {
            prefs.push_back({{"key", "PVK" + std::to_string(i)},
                             {"type", "string"},
                             {"value", std::to_string(queue[static_cast<size_t>(i)])}});
        }
        prefs.push_back({{"key", "LAST_BRICK_POS_KEY"}, {"type", "float"}, {"value", y}});
        prefs.push_back({{"key", "LAST_MOVE_MERGE_KEY"}, {"type", "int"}, {"value", lastActioned}});
        prefs.push_back(
            {{"key", "HIGHEST_BRICK_LEVEL_KEY"}, {"type", "int"}, {"value", levelReference}});
        prefs.insert(prefs.end(), extra.begin(), extra.end());
        return prefs;
    }
};

// A fresh headless game per test, in a fresh data folder (removed when the test passed), with
// a fixed seed. Tests play it as a player would: shots through the pads, taps through the
// pointer, time through frames.
class PuzzleTest : public ::testing::Test {
  protected:
    using Json = bot::Json;
    using Board = std::array<int, 35>;

    void TearDown() override {
        if (game) {
            EXPECT_TRUE(game->BrokenRules().empty()) << "the board at rest broke its rules:\n"
                                                     << Join(game->BrokenRules());
        }
        game.reset();
        if (!HasFailure() && !dir.empty()) std::filesystem::remove_all(dir);
    }

    // Opens the game; prefs are written before the first frame (as a client would).
    bot::PuzzleDriver& Open(std::vector<Json> prefs = {}, std::uint64_t seed = 7) {
        if (dir.empty()) dir = FreshFolder();
        bot::DriverOptions options;
        options.dataDir = dir.string();
        options.seed = seed;
        options.prefs = std::move(prefs);
        options.language = language;
        game.reset();
        game = std::make_unique<bot::PuzzleDriver>(options);
        return *game;
    }
    bot::PuzzleDriver& Open(const SavedGame& saved) { return Open(saved.Prefs()); }
    // Opens a fresh game and declines the 256-brick offer it makes half a second in.
    void OpenFresh(std::uint64_t seed = 7) {
        Open({}, seed);
        ASSERT_TRUE(game->CloseStartOffer()) << game->State().dump();
    }
    // Closes the game as the app quits and opens it again on the same data folder.
    bot::PuzzleDriver& Reopen() {
        EXPECT_TRUE(game->BrokenRules().empty()) << Join(game->BrokenRules());
        game->Command({{"cmd", "quit"}});
        game.reset();
        return Open();
    }

    Board Cells() {
        Board b{};
        std::vector<int> cells = game->Cells();
        for (size_t i = 0; i < b.size() && i < cells.size(); ++i)
            b[i] = cells[i];
        return b;
    }
    Json BoardState() { return game->Board(); }
    // Shoots and expects the shot to be taken.
    void ShootInto(int column) {
        Json answer = game->Shoot(column);
        ASSERT_TRUE(answer.value("accepted", false))
            << "shot into " << column << ": " << answer.dump() << "\n"
            << BoardState().dump();
    }
    // Shoots, then waits until the board is at rest with the next brick loaded.
    void ShootAndSettle(int column) {
        ShootInto(column);
        ASSERT_TRUE(game->WaitUntilAtRest(20.0)) << BoardState().dump();
    }
    // A finger pressing and lifting at a world point (one frame each).
    void TapWorld(float x, float y) {
        game->Ok({{"cmd", "press"}, {"x", x}, {"y", y}, {"space", "world"}});
        game->Frames(1);
        game->Ok({{"cmd", "release"}, {"x", x}, {"y", y}, {"space", "world"}});
        game->Frames(1);
    }
    // The current score (stored as text).
    int Score() {
        Json p = game->Ok({{"cmd", "pref"}, {"key", "_CURRENT_SCORE_KEY"}});
        if (p["value"].is_number()) return p["value"].get<int>();
        if (p["value"].is_string()) return std::stoi(p["value"].get<std::string>());
        return 0;
    }
    int IntPref(const std::string& key) {
        Json p = game->Ok({{"cmd", "pref"}, {"key", key}});
        return p["value"].is_number() ? p["value"].get<int>() : 0;
    }
    float FloatPref(const std::string& key) {
        Json p = game->Ok({{"cmd", "pref"}, {"key", key}});
        return p["value"].is_number() ? p["value"].get<float>() : 0.0f;
    }
    std::string TextPref(const std::string& key) {
        Json p = game->Ok({{"cmd", "pref"}, {"key", key}});
        return p["value"].is_string() ? p["value"].get<std::string>() : std::string();
    }
    // Whether the named object's button takes presses now.
    bool Interactable(const std::string& name) {
        Json found = game->Ok({{"cmd", "find"}, {"name", name}});
        if (found["objects"].empty()) return false;
        const Json& i = found["objects"][0]["interactable"];
        return i.is_boolean() && i.get<bool>();
    }

    static std::string Join(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& line : lines)
            s += line + "\n";
        return s;
    }

    static std::filesystem::path FreshFolder() { return TestScratchFolder("quill-puzzle"); }

    std::filesystem::path dir;
    // The language the game runs in.
    std::string language = "English";
    std::unique_ptr<bot::PuzzleDriver> game;
};

// Prints a board as seven rows (row 0 first) for failure messages.
inline std::string Rows(const std::array<int, 35>& b) {
    std::string s;
    for (int r = 0; r < 7; ++r) {
        s += "row " + std::to_string(r) + ":";
        for (int c = 0; c < 5; ++c)
            s += " " + std::to_string(b[static_cast<size_t>(r * 5 + c)]);
        s += "\n";
    }
    return s;
}
