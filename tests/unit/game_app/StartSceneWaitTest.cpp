// The start scene's version check on a device whose analytics check never answers: it waits at
// most two seconds, then starts the game with what it has.
#include <gtest/gtest.h>

#include <memory>

#include "app/StartSceneLoader.h"
#include "core/StatisticsData.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/SceneLoader.h"
#include "engine/util/Log.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "services/AnalyticsManager.h"

namespace {

// An analytics SDK whose start-up check never answers.
class SilentSdk final : public platform::DesktopAnalyticsSdk {
  public:
    // The callback is dropped without being called or stored, so code waiting for it can go on
    // only through its own time limit.
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)>) override {}
};

class StartSceneWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousStore = engine::PreferenceStore::Installed();
        engine::PreferenceStore::Install(&store);
        platform::DataFolder::Set("");
        platform::InstallAnalytics(&m_sdk);
        AnalyticsManager::ResetForTests();
        engine::log::CaptureForTests(true);
        // The engine comes after the store and the SDK are installed, so whatever its scenes look
        // up is already the test's own.
        m_engine = std::make_unique<engine::Engine>();
        m_engine->Scenes().RegisterScene("MainScene",
                                         [](engine::Scene& s) { s.CreateObject("Lobby"); });
        m_engine->Scenes().RegisterScene(StartSceneLoader::kSceneName, [](engine::Scene& s) {
            engine::GameObject& o = s.CreateObject("StartSceneLoader");
            o.AddComponent<engine::ui::SceneLoader>().SetScene("MainScene");
            o.AddComponent<StartSceneLoader>();
        });
    }
    // The engine goes first, while the store and SDK its objects may use are still installed. Both
    // global pointers are then reset, because the members behind them die with the fixture.
    void TearDown() override {
        m_engine.reset();
        engine::log::CaptureForTests(false);
        AnalyticsManager::ResetForTests();
        platform::InstallAnalytics(nullptr);
        engine::PreferenceStore::Install(m_previousStore);
    }
    // Gives an empty string when no scene is loaded, so a comparison fails instead of reading
    // scene 0 of none.
    std::string Scene() const {
        return m_engine->Scenes().SceneCount() ? m_engine->Scenes().GetSceneAt(0).Name() : "";
    }

    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> m_engine;

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
    SilentSdk m_sdk;
};

TEST_F(StartSceneWaitTest, WithoutAnAnswerTheStartGoesOnAfterTwoSeconds) {
    StatisticsData::SetNoticeAgreeValue();
    // 36 is the count that completing the tutorial leaves, so this run counts as past it.
    StatisticsData::SetTutorialProgressCount(36);
    m_engine->Scenes().LoadScene(StartSceneLoader::kSceneName);
    // At 1.9 s the wait must still hold; another 0.2 s makes 2.1 s, past the two-second limit.
    m_engine->Advance(1.9f, 1.0f / 60.0f);
    EXPECT_EQ(Scene(), StartSceneLoader::kSceneName);
    m_engine->Advance(0.2f, 1.0f / 60.0f);
    EXPECT_EQ(Scene(), "MainScene");
    // Still false, which shows that the time limit and not an answer moved the start on.
    EXPECT_FALSE(AnalyticsManager::b_isDone.load());
}

}  // namespace
