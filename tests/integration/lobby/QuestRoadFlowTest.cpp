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
            EXPECT_TRUE(Tap("RewardButton"));
            Advance(1.5);
        }
        if (PopupVisible("Popup - WaitUpdateContentsPopup")) {
            EXPECT_TRUE(Tap("Popup - WaitUpdateContentsPopup/WaitUpdateContents/Panel/OkButton"));
            Advance(0.5);
        }
    }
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
    EXPECT_EQ(Quest()["launch_step"], 3);  // waits for the claim before the next plot
    EXPECT_TRUE(Tap("RewardButton"));
    EXPECT_EQ(State()["ruby"], kSchoolRubies);
    EXPECT_FALSE(Tap("RewardButton"));  // one-shot
    SeriesToTheEnd();

    const Json done = State();
    EXPECT_EQ(done["lobby"]["quest"], (Json{{"basic", 10},
                                            {"construction", 9},
                                            {"building", 9},
                                            {"reward", 8},
                                            {"launch_step", 0},
                                            {"launch_running", false}}));
    EXPECT_EQ(done["gold"], 40);
    EXPECT_EQ(done["ruby"], kSchoolRubies);
    EXPECT_EQ(done["lobby"]["overlay"], false);
    EXPECT_EQ(Plot(9), "site");
}

TEST_F(QuestRoadFlowTest, AKillAtEveryStepOfTheSeriesResumesWithNothingLostOrPaidTwice) {
    for (int killAt = 1; killAt <= 5; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        Start();
        SetRoad(9, 8, 8, 7);
        SetInt("CASH_GOLD_KEY", kSchoolPrice + 40);
        SetInt("CASH_RUBY_KEY", 0);
        SetInt("LAUNCH_PROCESS_PROGRESS", 0);
        SetInt("ReviewStatus", 1);
        Open();
        ASSERT_TRUE(AdvanceUntil([&] { return Quest()["launch_step"] == killAt; }));
        Start();  // SIGKILL, then the game again on the same data
        Open();
        // The interrupted series resumes on arrival, at its stored step.
        SeriesToTheEnd();
        // An unclaimed reward is offered again at the next arrival.
        if (State()["ruby"] != kSchoolRubies) {
            Start();
            Open();
            ASSERT_TRUE(AdvanceUntil([&] { return PopupVisible("Popup - BuildCompletePopup"); }));
            EXPECT_TRUE(Tap("RewardButton"));
            Advance(2.0);
        }
        const Json done = State();
        EXPECT_EQ(done["gold"], 40);
        EXPECT_EQ(done["ruby"], kSchoolRubies);
        EXPECT_EQ(done["lobby"]["quest"]["building"], 9);
        EXPECT_EQ(done["lobby"]["quest"]["reward"], 8);
    }
}

}  // namespace
