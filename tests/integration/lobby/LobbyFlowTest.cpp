// The lobby as a player uses it: the settings drawer's switches and links, the leaderboard
// button with each sign-in answer, and the play button that takes the game on top of the lobby.
#include "LobbyFixture.h"

namespace {

TEST_F(LobbyTest, TheLobbyReportsItsCameraAndNothingMadeUp) {
    Json before = State();
    EXPECT_TRUE(before["lobby"].is_null()) << "no lobby before the first frame";
    Open();
    Json lobby = State()["lobby"];
    ASSERT_TRUE(lobby.is_object());
    EXPECT_EQ(lobby["camera"]["size"], 8.0);
    EXPECT_TRUE(lobby["camera"]["x"].is_number());
    // A fresh install: no site open, no building, every plot still old.
    EXPECT_EQ(lobby["quest"], (Json{{"basic", 0},
                                    {"construction", -1},
                                    {"building", 0},
                                    {"reward", 0},
                                    {"launch_step", 0},
                                    {"launch_running", false}}));
    ASSERT_EQ(lobby["buildings"].size(), 21u);
    // A plot without a building has null here, not false: false is what a standing building
    // reports while its payout is not yet due.
    for (const Json& plot : lobby["buildings"]) {
        EXPECT_EQ(plot["state"], "plot");
        EXPECT_TRUE(plot["payout_due"].is_null());
    }
    EXPECT_EQ(lobby["overlay"], false);
    Json services = State()["services"];
    EXPECT_EQ(services["signed_in"], false);
    EXPECT_TRUE(services["posted_best"].is_null());
    EXPECT_EQ(services["links_opened"], Json::array());
}

TEST_F(LobbyTest, ADragOverTheTownPansTheCameraAndAPressOnAButtonDoesNot) {
    Open();
    // Kept whole, so the button half can compare it exactly and the town half can measure the
    // shift from it.
    const Json start = State()["lobby"]["camera"];
    // On a button: press, slide off it and let go; neither a click nor a pan.
    Json play = Ok({{"cmd", "find"}, {"name", "PlayButton"}})["objects"][0]["rect"];
    const double px = play["x"].get<double>() + play["w"].get<double>() / 2;
    const double py = play["y"].get<double>() + play["h"].get<double>() / 2;
    Ok({{"cmd", "press"}, {"x", px}, {"y", py}});
    Frames(1);
    // The finger leaves the button by 150 pixels across and 300 up before it lets go. The press
    // began on the button, so the whole gesture stays with it: the camera must not move, and the
    // release elsewhere must not open the puzzle.
    Ok({{"cmd", "move"}, {"x", px + 150}, {"y", py - 300}});
    Frames(30);
    Ok({{"cmd", "release"}, {"x", px + 150}, {"y", py - 300}});
    Frames(2);
    EXPECT_EQ(State()["lobby"]["camera"], start);
    EXPECT_EQ(State()["scenes"].size(), 1u);

    // On the town: the camera follows the finger (60 pixels per unit at size 8).
    Ok({{"cmd", "press"}, {"x", 270}, {"y", 450}});
    Frames(1);
    // The finger goes 60 pixels right and 60 down, which is one unit each way. The town moves with
    // it, so the camera goes the other way: x falls by 1, and y rises by 1 because screen y grows
    // downwards while the camera's y grows upwards.
    Ok({{"cmd", "move"}, {"x", 330}, {"y", 510}});
    Frames(60);
    Ok({{"cmd", "release"}, {"x", 330}, {"y", 510}});
    Frames(1);
    Json moved = State()["lobby"]["camera"];
    EXPECT_NEAR(moved["x"].get<double>(), start["x"].get<double>() - 1.0, 0.05);
    EXPECT_NEAR(moved["y"].get<double>(), start["y"].get<double>() + 1.0, 0.05);
}

TEST_F(LobbyTest, TheSettingsDrawerSwitchesAndLinks) {
    Open();
    ASSERT_TRUE(Tap("SettingButton"));
    Frames(30);
    EXPECT_EQ(State()["lobby"]["settings_open"], true);
    EXPECT_EQ(State()["lobby"]["menu_presses"], 1);

    struct Switch {
        const char* button;
        const char* key;
    };
    // The first tap must store 0, so a fresh install counts as on for all three switches; the
    // second tap brings back 1. The checks read the stored preference, not the look of the button.
    for (const Switch& s :
         {Switch{"SoundButton", "SoundStatus"}, Switch{"MusicButton", "MusicStatus"},
          Switch{"VibrationButton", "VibrationStatus"}}) {
        ASSERT_TRUE(Tap(s.button));
        EXPECT_EQ(Pref(s.key), 0) << s.button;
        ASSERT_TRUE(Tap(s.button));
        EXPECT_EQ(Pref(s.key), 1) << s.button;
    }

    for (const char* link : {"MoreGamesButton", "FanPageButton", "ReviewButton", "TermsButton"})
        ASSERT_TRUE(Tap(link)) << link;
    // The list keeps the order of the taps: 0 is MoreGamesButton, 1 FanPageButton, 2 ReviewButton
    // and 3 TermsButton. Reordering the loop above means renumbering the checks below.
    Json opened = State()["services"]["links_opened"];
    ASSERT_EQ(opened.size(), 4u);
    // rfind with position 0 can match only at the start, so a result of 0 means the link begins
    // with this text.
    EXPECT_EQ(opened[0].get<std::string>().rfind("market://details?id=", 0), 0u);
    EXPECT_EQ(opened[2].get<std::string>().rfind("market://details?id=", 0), 0u);
    EXPECT_NE(opened[0], opened[2]) << "the sibling game's page, then this game's";
    EXPECT_EQ(opened[1].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_EQ(opened[3].get<std::string>().rfind("https://", 0), 0u);

    ASSERT_TRUE(Tap("SettingDrawer/CloseButton"));
    Frames(30);
    EXPECT_EQ(State()["lobby"]["settings_open"], false);
}

TEST_F(LobbyTest, AStoredMusicValueOfTwoShowsMusicOffAndATapTurnsItOn) {
    // Stored before Open, so the lobby is built with it. Only a tap from off gives 1: had 2
    // counted as on, the tap would have stored 0, as in the drawer test above.
    Ok({{"cmd", "set_pref"}, {"key", "MusicStatus"}, {"type", "int"}, {"value", 2}});
    Open();
    ASSERT_TRUE(Tap("SettingButton"));
    Frames(30);
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_EQ(Pref("MusicStatus"), 1);
}

struct SignInCase {
    // Sent as the sign-in answer and also used as the test's name, so it must be unique and hold
    // only letters, digits and underscores.
    const char* answer;
    bool signedIn;
    int stored;
    bool leaderboardShown;
};

// LobbyTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LeaderboardButton : public LobbyTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(LeaderboardButton, SignsInFirstAndOpensTheLocalLeaderboard) {
    const SignInCase& c = GetParam();
    Ok({{"cmd", "game_service"}, {"sign_in", c.answer}});
    Open();
    ASSERT_TRUE(Tap("RankingButton"));
    Frames(20);
    EXPECT_EQ(State()["services"]["signed_in"], c.signedIn);
    EXPECT_EQ(Pref("GOOGLE_LOGIN_SUCCESS_KEY"), c.stored);
    EXPECT_EQ(PopupVisible("Popup - LeaderBoard"), c.leaderboardShown);
    if (c.leaderboardShown) {
        ASSERT_TRUE(Tap("Popup - LeaderBoard/CloseButton"));
        Frames(20);
        EXPECT_TRUE(Popups().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaderboardButton,
                         ::testing::Values(SignInCase{"success", true, 1, true},
                                           SignInCase{"canceled", false, 0, false},
                                           SignInCase{"failure", false, 0, false}),
                         [](const auto& testCase) { return std::string(testCase.param.answer); });

TEST_F(LobbyTest, TheStandInMenusAnswerWithTheirPopups) {
    Open();
    ASSERT_TRUE(Tap("TimeAdsButton"));
    Frames(20);
    EXPECT_TRUE(PopupVisible("Popup - MainTimeAds"));
    ASSERT_TRUE(Tap("Popup - MainTimeAds/OkButton"));
    Frames(20);
    ASSERT_TRUE(Tap("TodayMissionButton"));
    Frames(20);
    EXPECT_TRUE(PopupVisible("Popup - TodayMission"));
}

TEST_F(LobbyTest, PlayOpensThePuzzleOverTheLobbyAndTheLobbyStepsAside) {
    Open();
    ASSERT_TRUE(Tap("PlayButton"));
    // The loading screen shows its tip for 3 s before the puzzle comes.
    Frames(240);
    Json state = State();
    std::vector<std::string> scenes = state["scenes"].get<std::vector<std::string>>();
    EXPECT_EQ(scenes.front(), "MainScene") << "the lobby stays loaded";
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "InGameScene"), scenes.end());
    EXPECT_TRUE(state["lobby"].is_object());
    // The town and the frame are out of the way: no lobby button answers under the puzzle.
    Json find = Ok({{"cmd", "find"}, {"name", "Canvas/PlayButton"}});
    // The lobby is still loaded, so its button can still be found; what matters is that each match
    // is inactive and takes no taps under the puzzle.
    for (const Json& o : find["objects"])
        EXPECT_EQ(o["active"], false) << o.dump();
}

TEST_F(LobbyTest, WhileTheOverlayBlocksTheLobbyPlayDoesNothing) {
    // A run where the tutorial has not begun keeps the lobby's overlay on.
    Ok({{"cmd", "set_pref"}, {"key", "TUTORAIL_COMPLETE_COUNT"}, {"type", "int"}, {"value", 0}});
    // The fixture's Start stored 36 under this key; the 0 replaces it before the first frame, when
    // the lobby is built.
    Open();
    EXPECT_EQ(State()["lobby"]["overlay"], true);
    EXPECT_FALSE(Tap("PlayButton"));
    Frames(30);
    EXPECT_EQ(State()["scenes"].size(), 1u);
}

}  // namespace
