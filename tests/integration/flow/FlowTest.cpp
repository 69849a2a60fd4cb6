// The app as a player opens it, through the shipped program: the start scene, the notice, the
// lobby, the loading screen into the puzzle and back, a game resumed after a restart, an update
// that stops the start, and the lobby's back key.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FlowGame.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using Json = FlowGame::Json;

namespace {

const std::vector<std::string> kStart = {"StartScene"};
const std::vector<std::string> kLobby = {"MainScene"};
const std::vector<std::string> kLoadingIn = {"MainScene", "GuideLoadingScene"};
const std::vector<std::string> kPuzzle = {"MainScene", "InGameScene"};
constexpr const char* kLaunchSequence = "the lobby launch sequence starts";

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestScratchFolder("quill-flow");
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        game.reset();
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Starts the program (run n keeps its own log); nothing runs until the first frame.
    FlowGame& Start(int run = 1) {
        game.reset();
        game = std::make_unique<FlowGame>(dir / "data",
                                          (dir / ("run" + std::to_string(run) + ".log")).string());
        return *game;
    }
    // A player who agreed to the notice and finished the tutorial on an earlier run.
    void ReturningPlayer() {
        game->SetInt("NOTICE_POPUP_KEY", 1);
        game->SetInt("TUTORAIL_COMPLETE_COUNT", 36);
        game->SetInt("TOTAL_GAME_LAUNCH_COUNT", 3);
    }
    // A stored game whose first column is full but for its overflow row: the next brick shot
    // up that column ends it.
    void StoreAGameOneShotFromItsEnd() {
        const int values[] = {0, 128, 256, 512, 1024, 2048, 4096};
        for (int i = 0; i < 35; ++i) {
            const int value = i % 5 == 0 ? values[i / 5] : 0;
            game->SetText("MKV" + std::to_string(i), std::to_string(value));
        }
        const int queue[] = {8, 16, 32, 2, 2};
        for (int i = 0; i < 5; ++i)
            game->SetText("PVK" + std::to_string(i), std::to_string(queue[i]));
        game->SetFloat("LAST_BRICK_POS_KEY", -3.04);
        game->SetInt("HIGHEST_BRICK_LEVEL_KEY", 14);
        game->SetInt("GAME_PLAYING_STATUS", 1);
    }
    // From the lobby into a stored game one shot from its end; the shot ends it, the continue
    // is refused: "Popup - GameOver" shows.
    void LoseAStoredGameFromTheLobby() {
        ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
        game->Advance(3.0);
        StoreAGameOneShotFromItsEnd();
        ASSERT_TRUE(game->Tap("PlayButton"));
        ASSERT_TRUE(game->WaitForScenes(kPuzzle, 4.0)) << game->State().dump();
        game->Advance(1.0);
        ASSERT_TRUE(game->Ok({{"cmd", "shoot"}, {"column", 0}}).value("accepted", false));
        game->Advance(1.5);
        ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
        game->Advance(0.5);
        ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    }
    // The result drawer as the control protocol reports it (null while it does not show).
    Json Result() { return game->State()["board"].value("result", Json()); }
    // Tenths of a second until the result reports this field true; false after `limit` seconds.
    bool WaitForResult(const char* field, double limit) {
        for (double t = 0.0; t <= limit; t += 0.1) {
            const Json result = Result();
            if (result.is_object() && result.value(field, false)) return true;
            game->Advance(0.1);
        }
        return false;
    }
    // From "Popup - GameOver" through both pages of the result screen to its lobby button.
    void WalkTheResultScreen() {
        ASSERT_TRUE(game->Tap("Popup - GameOver/OkButton"));
        ASSERT_TRUE(WaitForResult("next", 6.0)) << game->State().dump();
        ASSERT_TRUE(game->Tap("NextButton"));
        ASSERT_TRUE(WaitForResult("to_lobby", 2.0)) << game->State().dump();
    }
    // Frames until the loading screen shows its tip; the tip row.
    int TipShown(const char* way) {
        for (int i = 0; i < 10; ++i) {
            Json loading = game->State()["loading"];
            if (loading.is_object() && loading["tip"].is_number()) {
                EXPECT_EQ(loading["way"], way);
                return loading["tip"];
            }
            game->Frames(1);
        }
        ADD_FAILURE() << "no tip shown\n" << game->State().dump();
        return -1;
    }

    fs::path dir;
    std::unique_ptr<FlowGame> game;
};

TEST_F(FlowTest, AFreshInstallAgreesToTheNoticeAndPlaysAGameThroughTheLoadingScreen) {
    Start();
    game->Advance(0.5);
    ASSERT_EQ(game->Scenes(), kStart);
    ASSERT_EQ(game->Popups(), std::vector<std::string>{"Popup - Notice"});

    // The confirm button works only while the box is ticked.
    EXPECT_EQ(game->Interactable("ConfirmButton"), false);
    EXPECT_FALSE(game->Tap("ConfirmButton"));
    ASSERT_TRUE(game->Tap("CheckBoxButton"));
    EXPECT_EQ(game->Interactable("ConfirmButton"), true);
    ASSERT_TRUE(game->Tap("CheckBoxButton"));
    EXPECT_EQ(game->Interactable("ConfirmButton"), false);
    game->Advance(1.0);
    EXPECT_EQ(game->Scenes(), kStart) << "nothing goes on without the agreement";
    ASSERT_TRUE(game->Tap("CheckBoxButton"));
    ASSERT_TRUE(game->Tap("ConfirmButton"));

    // A first run goes through the tutorial's scene, which lands in the lobby.
    ASSERT_TRUE(game->WaitForScenes(kLobby, 2.0)) << game->State().dump();
    Json state = game->State();
    EXPECT_EQ(state["tutorial"], 36);
    EXPECT_EQ(state["items"], Json({{"skip", 2}, {"magic", 2}, {"hammer", 2}}));
    EXPECT_EQ(game->Pref("NOTICE_POPUP_KEY"), 1);
    EXPECT_EQ(game->Pref("TOTAL_GAME_LAUNCH_COUNT"), 1);
    EXPECT_EQ(game->Pref("TOTAL_ATTEND_COUNT"), 1);
    EXPECT_EQ(game->LogCount("checking the app's version"), 0);
    game->Frames(2);
    EXPECT_EQ(game->LogCount(kLaunchSequence), 1);

    // The game about to be played is one shot from its end, so it is lost at once.
    StoreAGameOneShotFromItsEnd();
    ASSERT_TRUE(game->Tap("PlayButton"));
    game->Frames(1);
    ASSERT_EQ(game->Scenes(), kLoadingIn);
    const int tipIn = TipShown("in");
    EXPECT_GE(tipIn, 0);
    EXPECT_LE(tipIn, 5);
    EXPECT_FALSE(game->Text("TipTitle").empty());
    game->Advance(2.8);
    EXPECT_EQ(game->Scenes(), kLoadingIn) << "the tip stays 3 s";
    ASSERT_TRUE(game->WaitForScenes(kPuzzle, 0.5)) << game->State().dump();

    game->Advance(1.0);
    Json shot = game->Ok({{"cmd", "shoot"}, {"column", 0}});
    ASSERT_TRUE(shot.value("accepted", false)) << shot.dump();
    game->Advance(1.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
    game->Advance(1.0);
    ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    WalkTheResultScreen();
    ASSERT_TRUE(game->Tap("ToLobbyButton"));
    game->Frames(1);
    EXPECT_EQ(game->Scenes(),
              (std::vector<std::string>{"MainScene", "InGameScene", "GuideLoadingScene"}));
    const int tipBack = TipShown("back");
    EXPECT_GE(tipBack, 6);
    EXPECT_LE(tipBack, 11);
    game->Advance(2.8);
    EXPECT_EQ(game->LogCount(kLaunchSequence), 1);
    // The lobby is alone again: it has "loaded" once more and runs its launch sequence.
    ASSERT_TRUE(game->WaitForScenes(kLobby, 0.5)) << game->State().dump();
    game->Frames(2);
    EXPECT_EQ(game->LogCount(kLaunchSequence), 2);
    EXPECT_TRUE(game->State()["board"].is_null());
    EXPECT_TRUE(game->State()["loading"].is_null());
}

// The result screen shows what the game's end credited: the totals it counts up to are the
// balances' growth, its coins carry that gold, and neither its buttons nor a kill while it
// shows nor the next start pay anything more.
TEST_F(FlowTest, TheResultScreenShowsTheCreditedGameAndNeverPaysAgain) {
    Start(1);
    ReturningPlayer();
    game->SetInt("CASH_GOLD_KEY", 100);
    game->SetInt("CASH_RUBY_KEY", 5);
    LoseAStoredGameFromTheLobby();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    EXPECT_TRUE(Result().is_null()) << "the drawer waits for the popup";

    // Paid as the game ended: the screen only shows it.
    const int gold = game->Pref("CASH_GOLD_KEY");
    const int ruby = game->Pref("CASH_RUBY_KEY");
    const int played = game->Pref("TOTAL_GAME_PLAY_COUNT");
    EXPECT_GT(gold, 100);
    EXPECT_EQ(game->State()["services"]["posted_best"], Json()) << "posted as the screen starts";

    // The popup closes by itself; the chain posts the best score first, then counts the rows.
    game->Advance(2.2);
    EXPECT_FALSE(game->PopupVisible("Popup - GameOver"));
    ASSERT_TRUE(Result().is_object()) << game->State().dump();
    game->Advance(0.3);
    EXPECT_TRUE(game->State()["services"]["posted_best"].is_number()) << game->State().dump();
    ASSERT_TRUE(WaitForResult("next", 5.0)) << game->State().dump();
    Json result = Result();
    EXPECT_EQ(result["rows"], 4) << "no tutorial bonus";
    EXPECT_EQ(result["gold"], gold - 100);
    EXPECT_EQ(result["ruby"], ruby - 5);
    EXPECT_FALSE(result["to_lobby"]);

    // Next: page 2, the coins fly into the picture; 20-gold coins below 141, else 70.
    ASSERT_TRUE(game->Tap("NextButton"));
    EXPECT_FALSE(game->Ask({{"cmd", "tap"}, {"target", "NextButton"}}).value("ok", false))
        << "the button goes away when pressed";
    ASSERT_TRUE(WaitForResult("to_lobby", 1.0)) << game->State().dump();
    const int won = gold - 100;
    const int chunk = won < 141 ? 20 : 70;
    result = Result();
    EXPECT_EQ(result["page"], 2);
    EXPECT_EQ(result["coins_sent"], won / chunk + (won % chunk > 0 ? 1 : 0));
    game->Advance(2.5);
    EXPECT_EQ(Result()["coins_landed"], Result()["coins_sent"]);
    EXPECT_EQ(game->Pref("CASH_GOLD_KEY"), gold);
    EXPECT_EQ(game->Pref("CASH_RUBY_KEY"), ruby);

    // Killed while the screen shows; the next start pays nothing and resumes no game.
    Start(2);
    game->Advance(1.0);
    ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
    game->Advance(3.0);
    EXPECT_EQ(game->Pref("CASH_GOLD_KEY"), gold);
    EXPECT_EQ(game->Pref("CASH_RUBY_KEY"), ruby);
    EXPECT_EQ(game->Pref("TOTAL_GAME_PLAY_COUNT"), played);
}

// To Lobby goes back through the loading screen and leaves the balances as credited.
TEST_F(FlowTest, TheResultScreensLobbyButtonLeavesThroughTheLoadingScreen) {
    Start(1);
    ReturningPlayer();
    LoseAStoredGameFromTheLobby();
    if (HasFatalFailure()) return;
    const int gold = game->Pref("CASH_GOLD_KEY");
    WalkTheResultScreen();
    ASSERT_TRUE(game->Tap("ToLobbyButton"));
    EXPECT_EQ(game->Scenes(),
              (std::vector<std::string>{"MainScene", "InGameScene", "GuideLoadingScene"}));
    EXPECT_FALSE(game->Ask({{"cmd", "tap"}, {"target", "ToLobbyButton"}}).value("clicked", false))
        << "one-shot";
    ASSERT_TRUE(game->WaitForScenes(kLobby, 4.0)) << game->State().dump();
    game->Advance(1.0);
    EXPECT_EQ(game->Pref("CASH_GOLD_KEY"), gold);
}

TEST_F(FlowTest, AGameLeftByQuittingResumesHalfASecondAfterTheNextStart) {
    Start(1);
    ReturningPlayer();
    ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
    ASSERT_TRUE(game->Tap("PlayButton"));
    ASSERT_TRUE(game->WaitForScenes(kPuzzle, 4.0)) << game->State().dump();
    game->Advance(1.0);
    // A fresh game offers the 256 brick first; the player declines it.
    ASSERT_TRUE(game->Tap("Popup - Ads_256_Building/CloseButton")) << game->State().dump();
    game->Advance(1.0);
    Json shot = game->Ok({{"cmd", "shoot"}, {"column", 2}});
    ASSERT_TRUE(shot.value("accepted", false)) << shot.dump();
    game->Advance(2.0);
    const Json cells = game->State()["board"]["cells"];
    ASSERT_EQ(std::count_if(cells.begin(), cells.end(), [](const Json& v) { return v != 0; }), 1);
    game->Quit();
    const int launchesBefore = game->LogCount(kLaunchSequence);

    Start(2);
    ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
    // The lobby's first frame has run; the resume waits half a second of it.
    game->Advance(0.4);
    EXPECT_EQ(game->Scenes(), kLobby);
    game->Advance(0.2);
    EXPECT_EQ(game->Scenes(), kLoadingIn) << game->Log();
    EXPECT_EQ(game->LogCount(kLaunchSequence), 0) << "no launch sequence before a resumed game";
    ASSERT_TRUE(game->WaitForScenes(kPuzzle, 4.0)) << game->State().dump();
    game->Advance(1.0);
    EXPECT_EQ(game->State()["board"]["cells"], cells);
    EXPECT_EQ(launchesBefore, 1);
}

TEST_F(FlowTest, APublishedNewerVersionStopsTheNextStartAtTheUpdatePopup) {
    std::ofstream(dir / "data" / "remote_config.json") << R"({"new_update_version": "1.0.10"})";
    Start(1);
    ReturningPlayer();
    // This start still reads what was active before; its fetch activates the new value.
    ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
    game->Quit();

    Start(2);
    game->Advance(3.0);
    EXPECT_EQ(game->Scenes(), kStart);
    ASSERT_EQ(game->Popups(), std::vector<std::string>{"Popup - UpdateGamePopup"});
    EXPECT_EQ(game->Text("CurrentVersionValue"), "v1.0.0");
    EXPECT_EQ(game->Text("RemoteVersionValue"), "v1.0.10");
    ASSERT_TRUE(game->Tap("UpdateButton"));
    game->Frames(1);
    const Json links = game->State()["services"]["links_opened"];
    ASSERT_EQ(links.size(), 1u) << links.dump();
    EXPECT_EQ(links[0].get<std::string>().rfind("market://details?id=", 0), 0u) << links.dump();
    // Neither the back key nor time lead on.
    game->Back();
    game->Advance(5.0);
    EXPECT_EQ(game->Scenes(), kStart);
    EXPECT_TRUE(game->PopupVisible("Popup - UpdateGamePopup"));
}

TEST_F(FlowTest, AnOlderOrUnreadablePublishedVersionLetsTheGameStart) {
    for (const char* published :
         {R"({"new_update_version": "0.9.9"})", R"({"new_update_version": ""})",
          R"({"new_update_version": "next week"})"}) {
        std::ofstream(dir / "data" / "remote_config.json") << published;
        for (int run = 1; run <= 2; ++run) {
            Start(run);
            ReturningPlayer();
            EXPECT_TRUE(game->WaitForScenes(kLobby, 3.0)) << published << " run " << run;
            game->Quit();
        }
    }
}

TEST_F(FlowTest, TheLobbysBackKeyAsksToQuitAndQuitEndsTheProgram) {
    Start();
    ReturningPlayer();
    ASSERT_TRUE(game->WaitForScenes(kLobby, 3.0)) << game->State().dump();
    game->Back();
    game->Frames(2);
    ASSERT_EQ(game->Popups(), std::vector<std::string>{"Popup - ApplicationQuitPopup"});
    // With the popup open the key closes it and opens nothing.
    game->Back();
    game->Advance(0.5);
    EXPECT_TRUE(game->Popups().empty());
    // With the settings drawer open it does nothing either.
    ASSERT_TRUE(game->Tap("SettingButton"));
    game->Advance(1.0);
    ASSERT_EQ(game->State()["lobby"]["settings_open"], true);
    game->Back();
    game->Advance(0.5);
    EXPECT_TRUE(game->Popups().empty());
    ASSERT_TRUE(game->Tap("SettingDrawer/CloseButton"));
    game->Advance(1.0);
    ASSERT_EQ(game->State()["lobby"]["settings_open"], false);
    // Cancel keeps the game; Quit ends it.
    game->Back();
    game->Frames(2);
    ASSERT_TRUE(game->Tap("CancelButton"));
    game->Advance(0.5);
    EXPECT_TRUE(game->Popups().empty());
    EXPECT_EQ(game->Scenes(), kLobby);
    game->Back();
    game->Advance(0.5);
    ASSERT_TRUE(game->Tap("QuitButton"));
    EXPECT_EQ(game->Process().Wait(), 0);
}

}  // namespace
