// Every popup the puzzle asks for answers: the names the code shows are all registered (built
// or a stand-in), each stand-in opens and closes, the buttons that ask for one get it, and the
// back key asks whether to quit.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "PuzzleFixture.h"
#include "engine/ui/PopupManager.h"
#include "scenes/StandInPopups.h"

namespace {

namespace fs = std::filesystem;

// The puzzle scene's own files among the scenes' (the lobby's popups are the lobby's to build).
bool IsPuzzleSceneFile(const fs::path& file) {
    const std::string name = file.filename().string();
    for (const char* prefix : {"InGame", "StandIn", "Board", "SceneDecor", "UiKit"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// Every "Popup - ..." name written in the puzzle's code (its board, its HUD and popups, its
// scene files and the shared constants), paths into popups ("Popup - X/Button") aside.
std::set<std::string> PopupNamesInTheCode() {
    const fs::path src = fs::path(bot::AssetsFolder()).parent_path() / "src";
    std::vector<fs::path> files{src / "core" / "CDefine.h"};
    for (const char* folder : {"board", "ingame_ui", "scenes"}) {
        const bool scenes = std::string(folder) == "scenes";
        for (const auto& entry : fs::recursive_directory_iterator(src / folder))
            if (entry.is_regular_file() && (!scenes || IsPuzzleSceneFile(entry.path())))
                files.push_back(entry.path());
    }
    const std::regex name("\"(Popup - [^\"/]+)\"");
    std::set<std::string> names;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), name), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

TEST_F(PuzzleTest, EveryPopupNameThePuzzleShowsIsRegistered) {
    SavedGame saved;
    saved.Cell(30, 2);
    Open(saved);
    const std::set<std::string> names = PopupNamesInTheCode();
    ASSERT_GE(names.size(), 10u) << "the walk found too few names; is the source tree there?";
    for (const std::string& popup : names)
        EXPECT_TRUE(engine::ui::PopupManager::IsRegistered(popup)) << popup << " is not built";
}

TEST_F(PuzzleTest, EveryStandInShowsItsTitleAndCloses) {
    SavedGame saved;
    saved.Cell(30, 2);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    for (const scenes::StandInPopup& standIn : scenes::kStandInPopups) {
        SCOPED_TRACE(standIn.name);
        engine::ui::PopupManager::ShowPopup(standIn.name, false);
        game->Frames(2);
        ASSERT_TRUE(game->PopupVisible(standIn.name));
        const Json found =
            game->Ok({{"cmd", "find"}, {"name", std::string(standIn.name) + "/Title"}});
        ASSERT_FALSE(found["objects"].empty());
        EXPECT_EQ(found["objects"][0].value("text", ""), standIn.title);
        ASSERT_TRUE(game->Tap(std::string(standIn.name) + "/CloseButton"));
        game->Advance(0.5);
        EXPECT_FALSE(game->PopupVisible(standIn.name));
    }
    // The game goes on after them.
    ShootAndSettle(4);
}

// A game at rest with one brick, so the HUD's buttons take presses.
SavedGame OneBrick() {
    SavedGame saved;
    saved.Cell(30, 2);
    saved.Int("SKIP_ITEM_KEY", 0);
    return saved;
}

// A button and the popup it must answer with.
struct ButtonCase {
    const char* button;
    const char* popup;
};

TEST_F(PuzzleTest, ButtonsThatAskForAPopupNotYetBuiltGetItsStandIn) {
    const ButtonCase cases[] = {
        {"PreviewUnlockButton", "Popup - PreviewProcessPopup"},
        {"SkipItemButton", "Popup - ItemPurchase"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        Open(OneBrick());
        ASSERT_TRUE(game->WaitUntilAtRest());
        game->Frames(1);
        ASSERT_TRUE(game->Tap(c.button));
        game->Frames(2);
        EXPECT_TRUE(game->PopupVisible(c.popup)) << game->State().dump();
    }
}

TEST_F(PuzzleTest, TheContinueOfferAnswersEveryButton) {
    // No rubies, and no video to show (the puzzle alone has no ad service).
    const ButtonCase cases[] = {
        {"Popup - Continue/RubyButton", "Popup - InGameShop"},
        {"Popup - Continue/VideoButton", "Popup - InGameNoVideoAds"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        SavedGame saved;
        for (int row = 0; row < 7; ++row)
            saved.Cell(row * 5, 4 << row);
        saved.Int("CASH_RUBY_KEY", 0);
        Open(saved);
        game->Advance(0.5);
        ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
        ASSERT_TRUE(game->Tap(c.button));
        game->Frames(2);
        EXPECT_TRUE(game->PopupVisible(c.popup)) << game->State().dump();
        EXPECT_EQ(IntPref("CASH_RUBY_KEY"), 0);
    }
}

TEST_F(PuzzleTest, TheBackKeyAsksWhetherToQuit) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(25, 4);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Ok({{"cmd", "key"}, {"key", "escape"}});
    game->Frames(2);
    ASSERT_TRUE(game->PopupVisible("Popup - WantQuit")) << game->State().dump();
    EXPECT_FALSE(BoardState()["ready"].get<bool>());

    // Resume: the same game goes on.
    ASSERT_TRUE(game->Tap("Popup - WantQuit/ResumeButton"));
    game->Advance(0.5);
    EXPECT_FALSE(game->PopupVisible("Popup - WantQuit"));
    ShootAndSettle(3);
    EXPECT_EQ(Cells()[33], 2);

    // Leave: the game ends (no result screen) and the loading screen takes the player back.
    game->Ok({{"cmd", "key"}, {"key", "escape"}});
    game->Frames(2);
    ASSERT_TRUE(game->PopupVisible("Popup - WantQuit"));
    ASSERT_TRUE(game->Tap("Popup - WantQuit/LeaveButton"));
    game->Frames(3);
    EXPECT_FALSE(game->PopupVisible("Popup - GameOver"));
    const Json state = game->State();
    ASSERT_TRUE(state["loading"].is_object()) << state.dump();
    EXPECT_EQ(state["loading"]["way"], "back");
    EXPECT_EQ(IntPref("GAME_PLAYING_STATUS"), 0) << "a game left is over, not resumed later";
    game->Advance(3.5);
    const Json scenes = game->State()["scenes"];  // kept: the loop must not outlive the state
    for (const Json& scene : scenes)
        EXPECT_NE(scene, "InGameScene") << "the puzzle is still loaded after the loading screen";
}

}  // namespace
