#include <string>
#include <vector>

#include "LobbyFixture.h"

namespace {

// The quest table's numbers these stories use (assets/tables/quest_building_table.csv).
constexpr int kSchoolPrice = 2600;  // quest 8
constexpr int kSchoolRubies = 25;
constexpr int kHarbourPrice = 12500;  // quest 20
constexpr int kHarbourRubies = 100;
constexpr int kBakeryPayout = 25;  // quest 1, every 1800 s

class QuestRoadFlowTest : public LobbyTest {
  protected:
    void SetInt(const std::string& key, int value) {
        Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    // B, C, K and R.
    void SetRoad(int basic, int construction, int building, int reward) {
        SetInt("QUEST_BASIC_PROGRESS_VALUE", basic);
        SetInt("QUEST_CONSTRUCTION_PROGRESS_VALUE", construction);
        SetInt("QUEST_BUILDING_PROGRESS_VALUE", building);
        SetInt("QUEST_REWARD_PROGRESS_VALUE", reward);
    }
    Json Quest() { return State()["lobby"]["quest"]; }
    // The road at rest after the school (quest 8) stands and its rubies were claimed.
    static Json SchoolBuiltAndPlotNineOpen() {
        return {{"basic", 10}, {"construction", 9}, {"building", 9},
                {"reward", 8}, {"launch_step", 0},  {"launch_running", false}};
    }
    std::string Plot(int slot) {
        return State()["lobby"]["buildings"][static_cast<std::size_t>(slot)]["state"];
    }
    // Runs the game until the condition holds (or 20 s of game time pass).
    template <typename Condition>
    bool AdvanceUntil(Condition done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            Advance(0.1);
        }
        return done();
    }
    // Plays the series' popups as a player who claims: completion rubies, the last notice.
    void ClaimWhatShows() {
        if (PopupVisible("Popup - BuildCompletePopup")) {
            Tap("RewardButton");  // refused once claimed, while the popup closes
            Advance(1.5);
        }
        if (PopupVisible("Popup - WaitUpdateContentsPopup")) {
            sawWaitUpdate = true;
            EXPECT_TRUE(Tap("Popup - WaitUpdateContentsPopup/Panel/OkButton"));
            Advance(0.5);
        }
    }
    bool sawWaitUpdate = false;

    void SeriesToTheEnd() {
        ASSERT_TRUE(AdvanceUntil([&] {
            ClaimWhatShows();
            return !Quest()["launch_running"].get<bool>();
        })) << Log();
    }
};

TEST_F(QuestRoadFlowTest, ThePriceReachedRaisesTheBuildingPaysItsRubiesAndOpensTheNextPlot) {
    SetRoad(9, 8, 8, 7);
    SetInt("CASH_GOLD_KEY", kSchoolPrice - 1);
    SetInt("ReviewStatus", 1);  // no review question in this story
    Open();
    Advance(1.0);
    EXPECT_EQ(Plot(8), "site");
    EXPECT_FALSE(Quest()["launch_running"].get<bool>());

    SetInt("CASH_GOLD_KEY", kSchoolPrice + 40);
    ASSERT_TRUE(AdvanceUntil([&] { return Quest()["launch_step"] == 1; }));
    EXPECT_EQ(State()["gold"], 40);  // paid with the step that stored it
    EXPECT_EQ(State()["lobby"]["overlay"], true);
    EXPECT_FALSE(Tap("PlayButton"));  // the overlay blocks play during the series

    ASSERT_TRUE(AdvanceUntil([&] { return PopupVisible("Popup - BuildCompletePopup"); }));
    EXPECT_EQ(Plot(8), "built");
    Advance(2.0);
    EXPECT_EQ(Quest()["launch_step"], 3);  // waits for the claim before the next plot
    EXPECT_EQ(Plot(9), "plot");
    EXPECT_TRUE(Tap("RewardButton"));
    EXPECT_EQ(State()["ruby"], kSchoolRubies);
    EXPECT_FALSE(Tap("RewardButton"));  // one-shot
    SeriesToTheEnd();

    const Json done = State();
    EXPECT_EQ(done["lobby"]["quest"], SchoolBuiltAndPlotNineOpen());
    EXPECT_EQ(done["gold"], 40);
    EXPECT_EQ(done["ruby"], kSchoolRubies);
    EXPECT_EQ(done["lobby"]["overlay"], false);
    EXPECT_EQ(Plot(9), "site");
}

TEST_F(QuestRoadFlowTest, AKillAnywhereInTheSeriesResumesWithNothingLostOrPaidTwice) {
    // Killed at moments spread over the whole series (each stored step and the animations
    // between), the next launch resumes at the stored step: the price is paid once, the rubies
    // are paid once, and the road ends at the next plot.
    for (double killAfter = 0.3; killAfter < 5.0; killAfter += 0.6) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " s");
        Start();
        SetRoad(9, 8, 8, 7);
        SetInt("CASH_GOLD_KEY", kSchoolPrice + 40);
        SetInt("CASH_RUBY_KEY", 0);
        SetInt("LAUNCH_PROCESS_PROGRESS", 0);
        SetInt("ReviewStatus", 1);
        Open();
        Advance(0.6);  // the site's price check starts the series
        Advance(killAfter);
        if (PopupVisible("Popup - BuildCompletePopup") && killAfter > 3.0) Tap("RewardButton");
        Start();  // SIGKILL, then the game again on the same data
        Open();
        SeriesToTheEnd();
        const Json done = State();
        EXPECT_EQ(done["gold"], 40);
        EXPECT_EQ(done["ruby"], kSchoolRubies);
        EXPECT_EQ(done["lobby"]["quest"], SchoolBuiltAndPlotNineOpen());
        if (HasFailure()) break;
    }
}

TEST_F(QuestRoadFlowTest, ADuePayoutShowsItsBubbleAndATapPaysItOnce) {
    SetRoad(3, 2, 2, 1);
    Ok({{"cmd", "clock"}, {"set", "2024-05-01 09:00:00"}});
    Ok({{"cmd", "set_pref"},
        {"key", "QUEST_BUILDING_REMAIN_TIME_1"},
        {"type", "string"},
        {"value", "2024/05/01 09:00:00"}});
    SetInt("CASH_GOLD_KEY", 100);
    SetInt("ReviewStatus", 1);
    Open();
    Advance(1.0);
    EXPECT_EQ(State()["lobby"]["buildings"][1]["payout_due"], false);
    Ok({{"cmd", "clock"}, {"advance", 1800}});
    Advance(1.0);
    const Json buildings = State()["lobby"]["buildings"];
    EXPECT_EQ(buildings[1]["payout_due"], true);
    EXPECT_EQ(buildings[0]["payout_due"], false);  // its period never started
    EXPECT_TRUE(Tap("Plot 1/Building/IndicatorCanvas/GoldIndicator"));
    EXPECT_EQ(State()["gold"], 100 + kBakeryPayout);  // credited with the tap
    Advance(2.0);                                     // the pieces land: nothing more
    EXPECT_EQ(State()["gold"], 100 + kBakeryPayout);
    EXPECT_EQ(State()["lobby"]["buildings"][1]["payout_due"], false);
    EXPECT_FALSE(Tap("Plot 1/Building/IndicatorCanvas/GoldIndicator"));
}

TEST_F(QuestRoadFlowTest, TheReviewIsAskedOnChecksOneThirtyOneAndSixtyOne) {
    // The check runs on each arrival once more than two buildings stand.
    SetRoad(4, 3, 3, 2);
    std::vector<int> asked;
    for (int check : {1, 2, 31, 32, 61}) {
        Start();
        SetInt("ReviewCountStatus", check - 1);
        Open();
        Advance(1.0);
        if (PopupVisible("Popup - AskAboutGame")) asked.push_back(check);
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 31, 61}));
    // Writing a review ends the question for good and opens the store page.
    EXPECT_TRUE(Tap("YesButton"));
    Advance(0.5);
    EXPECT_TRUE(Tap("WriteReviewButton"));
    EXPECT_EQ(State()["services"]["links_opened"].size(), 1u);
    Start();
    SetInt("ReviewCountStatus", 90);
    Open();
    Advance(1.0);
    EXPECT_FALSE(PopupVisible("Popup - AskAboutGame"));
}

TEST_F(QuestRoadFlowTest, TheLastBuildingAsksToWaitForNewContentsAndLeavesNoSite) {
    SetRoad(21, 20, 20, 19);
    SetInt("CASH_GOLD_KEY", kHarbourPrice);
    SetInt("ReviewStatus", 1);
    Open();
    ASSERT_TRUE(AdvanceUntil([&] {
        ClaimWhatShows();
        return Quest()["building"] == 21 && !Quest()["launch_running"].get<bool>();
    }));
    EXPECT_TRUE(sawWaitUpdate);
    EXPECT_EQ(State()["ruby"], kHarbourRubies);
    Start();  // the next launch: the road has ended
    Open();
    Advance(1.0);
    const Json buildings = State()["lobby"]["buildings"];
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(buildings[i]["state"], "site");
        EXPECT_EQ(buildings[i]["state"], (i == 6 || i == 7) ? "removed" : "built");
    }
}

TEST_F(QuestRoadFlowTest, ATapOnTheSiteShowsItsInformationAndATapOnABuildingSprings) {
    SetRoad(3, 2, 2, 1);
    SetInt("CASH_GOLD_KEY", 600);
    SetInt("ReviewStatus", 1);
    Open();
    Advance(1.0);
    const auto centre = [&](const std::string& path) {
        const Json rect = Ok({{"cmd", "find"}, {"name", path}})["objects"][0]["rect"];
        return std::pair<double, double>{rect["x"].get<double>() + rect["w"].get<double>() / 2,
                                         rect["y"].get<double>() + rect["h"].get<double>() / 2};
    };
    const auto tapAt = [&](std::pair<double, double> at) {
        Ok({{"cmd", "press"}, {"x", at.first}, {"y", at.second}});
        Frames(2);
        Ok({{"cmd", "release"}, {"x", at.first}, {"y", at.second}});
        Frames(2);
    };
    tapAt(centre("Plot 2/Construction"));
    ASSERT_TRUE(PopupVisible("Popup - ConstructionInfoPopup"));
    const Json progress =
        Ok({{"cmd", "find"}, {"name", "Popup - ConstructionInfoPopup/Panel/ProgressText"}});
    EXPECT_EQ(progress["objects"][0]["text"], "600/900");  // gold against the flower shop's price
    EXPECT_TRUE(Tap("Popup - ConstructionInfoPopup/Panel/OkButton"));
    Advance(0.5);

    const Json before = Ok({{"cmd", "find"}, {"name", "Plot 0/Building"}})["objects"][0]["rect"];
    tapAt(centre("Plot 0/Building"));
    Advance(0.05);
    const Json during = Ok({{"cmd", "find"}, {"name", "Plot 0/Building"}})["objects"][0]["rect"];
    EXPECT_NE(during["w"], before["w"]);  // it springs
    Advance(1.0);
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Plot 0/Building"}})["objects"][0]["rect"], before);
}

TEST_F(QuestRoadFlowTest, TheQuestListOpensAtTheOpenQuestAndFliesToItsPlot) {
    SetRoad(9, 8, 8, 7);
    SetInt("CASH_GOLD_KEY", 1300);
    SetInt("ReviewStatus", 1);
    Open();
    Advance(1.0);
    const Json before = State()["lobby"]["camera"];
    EXPECT_TRUE(Tap("QuestButton"));
    Advance(1.0);
    const Json text =
        Ok({{"cmd", "find"}, {"name", "Quest 8/ProgressGroup/ProgressText"}})["objects"][0];
    EXPECT_EQ(text["text"], "1300/2600");
    EXPECT_EQ(text["active"], true);
    EXPECT_FALSE(Tap("Quest 12/RowButton"));  // a later quest is locked
    EXPECT_TRUE(Tap("Quest 8/RowButton"));
    Advance(1.0);
    const Json after = State()["lobby"];
    EXPECT_EQ(after["camera"]["size"], 10.0);
    EXPECT_NE(after["camera"], before);
    EXPECT_EQ(after["menu_presses"], 1);
}

TEST_F(QuestRoadFlowTest, TheFirstBuildingRisesWithoutACompletionReward) {
    // Where the tutorial's bridge leaves a fresh install: plot 0 cleared, site 0 open.
    SetRoad(1, 0, 0, 0);
    SetInt("CASH_GOLD_KEY", 500);  // the cottage's price
    Open();
    bool offered = false;
    ASSERT_TRUE(AdvanceUntil([&] {
        offered = offered || PopupVisible("Popup - BuildCompletePopup");
        return Quest()["construction"] == 1 && !Quest()["launch_running"].get<bool>();
    }));
    EXPECT_FALSE(offered);
    EXPECT_EQ(Quest(), (Json{{"basic", 2},
                             {"construction", 1},
                             {"building", 1},
                             {"reward", 0},
                             {"launch_step", 0},
                             {"launch_running", false}}));
    EXPECT_EQ(State()["gold"], 0);
    EXPECT_EQ(State()["ruby"], 0);
    EXPECT_EQ(Plot(0), "built");
    EXPECT_EQ(Plot(1), "site");
}

}  // namespace
