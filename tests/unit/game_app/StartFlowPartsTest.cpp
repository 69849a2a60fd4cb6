// The pieces of the start and loading flow that stand on their own: the tip draw of each way and
// the tutorial bridge's mark on the town road.
#include <gtest/gtest.h>

#include <set>

#include "app/SceneLoadingManager.h"
#include "app/TutorialBridge.h"
#include "core/StatisticsData.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace {

// The in-game way must draw 0 to 5 and the main-scene way 6 to 11. The range checks catch a
// foreign tip, and the set's size shows that none of the six is left out. With even draws, 400
// tries miss a given tip with a chance of (5/6)^400, practically zero, and the fixed seed makes
// the run repeatable.
TEST(LoadingTips, EachWayDrawsEveryOneOfItsSixTipsAndNoOther) {
    engine::Random::Seed(3);
    struct Way {
        e_LoadingType type;
        int first;
    };
    for (const Way& way :
         {Way{e_LoadingType::InGameSceneLoading, 0}, Way{e_LoadingType::MainSceneLoading, 6}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int tip = SceneLoadingManager::GetIndexNumberOfTheList(way.type);
            ASSERT_GE(tip, way.first);
            ASSERT_LT(tip, way.first + SceneLoadingManager::kTipsPerWay);
            seen.insert(tip);
        }
        EXPECT_EQ(seen.size(), 6u) << "way starting at " << way.first;
    }
}

// The return value tells whether a press started a load. It must be false both while the load is
// pending and while the screen is up, and the builder's counter confirms that the refused presses
// built nothing.
TEST(LoadingScreenDoor, OnePressLoadsTheScreenOnceUntilItIsGone) {
    engine::Engine engine;
    int builds = 0;
    engine.Scenes().RegisterScene(SceneLoadingManager::kSceneName,
                                  [&builds](engine::Scene&) { ++builds; });
    engine.Scenes().CreateScene("MainScene");
    EXPECT_TRUE(SceneLoadingManager::ShowLoadingScreen());
    EXPECT_FALSE(SceneLoadingManager::ShowLoadingScreen()) << "a second press while it comes";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(SceneLoadingManager::ShowLoadingScreen()) << "a press while it shows";
    engine.Scenes().UnloadScene(SceneLoadingManager::kSceneName);
    // Gives the unload a frame to finish before the next press is tried.
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(SceneLoadingManager::ShowLoadingScreen()) << "the next game";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(builds, 2);
}

TEST(LoadingScreenRoutine, AShortTableStillLeadsIntoThePuzzleAfterThreeSecondsOfGameTime) {
    engine::Engine engine;
    // The tip table is static and shared with other tests, so it is kept here and put back at the
    // end.
    const std::vector<CSVRow> saved = SceneLoadingManager::loadinSceneList;
    // One row only: most draws find no tip, and the screen must go on regardless.
    CSVRow row;
    row.Set("Title", CSVValue(std::string("Merge Tip")));
    row.Set("Description", CSVValue(std::string("Land a brick between two equal bricks.")));
    SceneLoadingManager::loadinSceneList = {row};
    engine.Scenes().RegisterScene("InGameScene", [](engine::Scene& s) { s.CreateObject("Board"); });
    engine.Scenes().RegisterScene(SceneLoadingManager::kSceneName, [](engine::Scene& s) {
        s.CreateObject("Loading").AddComponent<SceneLoadingManager>();
    });
    engine.Scenes().CreateScene("MainScene");
    ASSERT_TRUE(SceneLoadingManager::ShowLoadingScreen());
    engine.Step(1.0f / 60.0f);
    // Game time stopped for a while does not count.
    engine::Time::SetTimeScale(0.0f);
    engine.Advance(2.0f, 1.0f / 60.0f);
    engine::Time::SetTimeScale(1.0f);
    // Only 2.8 s of game time have passed since the stop, short of three, so the loading screen
    // must still be there. Had the stopped 2 s counted, the total would be 4.8 s and the puzzle
    // would already be open.
    engine.Advance(2.8f, 1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().LoadedSceneNames(),
              (std::vector<std::string>{"MainScene", SceneLoadingManager::kSceneName}));
    // Brings game time to about 3.2 s, past the limit: the puzzle has replaced the loading screen,
    // while the main scene stays loaded beneath.
    engine.Advance(0.4f, 1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().LoadedSceneNames(),
              (std::vector<std::string>{"MainScene", "InGameScene"}));
    SceneLoadingManager::loadinSceneList = saved;
}

// Gives each test an empty preference store of its own, since googletest builds a new fixture
// object per test. The earlier store is put back afterwards, so the global pointer does not
// outlive the member it points to.
class TutorialBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previous = engine::PreferenceStore::Installed();
        engine::PreferenceStore::Install(&store);
    }
    void TearDown() override { engine::PreferenceStore::Install(m_previous); }
    engine::PreferenceStore store;

  private:
    engine::PreferenceStore* m_previous = nullptr;
};

// Starts from an empty store. The second call matters because the building value is advanced by
// steps elsewhere: a repeated step would give 2 instead of 1.
TEST_F(TutorialBridgeTest, AFirstRunEndsTheTutorialWithTheFirstSiteOpen) {
    TutorialBridge::CompleteTutorial();
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 36);
    EXPECT_FALSE(StatisticsData::IsPlayingTutorial());
    EXPECT_EQ(StatisticsData::GetQuestBasicBuildingProgressValue(), 1);
    EXPECT_EQ(StatisticsData::GetQuestConstructionProgressValue(), 0);
    // Running it again changes nothing.
    TutorialBridge::CompleteTutorial();
    EXPECT_EQ(StatisticsData::GetQuestBasicBuildingProgressValue(), 1);
    EXPECT_EQ(StatisticsData::GetQuestConstructionProgressValue(), 0);
}

// Two steps put the building value at 2 and the construction value is set to 1. Completing the
// tutorial must keep both, yet still bring the tutorial count to 36.
TEST_F(TutorialBridgeTest, ARoadAlreadyBegunIsLeftAsItIs) {
    StatisticsData::AddQuestBasicBuildingProgressValue();
    StatisticsData::AddQuestBasicBuildingProgressValue();
    StatisticsData::SetQuestConstructionProgressValue(1);
    TutorialBridge::CompleteTutorial();
    EXPECT_EQ(StatisticsData::GetQuestBasicBuildingProgressValue(), 2);
    EXPECT_EQ(StatisticsData::GetQuestConstructionProgressValue(), 1);
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 36);
}

}  // namespace
