/*
 * Checks the shared-instance helpers, the time scale, the calendar helpers and the way the quit
 * button ends the game. CSingleton works without an engine, while CSingletonMono finds or makes a
 * component in the running scene and remembers it, so its tests call Forget() to keep an old
 * instance from leaking in. Tests that need frames use the engine fixture; the plain ones run
 * without it, and the one that sets the game clock resets it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "core/ApplicationQuitManager.h"
#include "core/CSingleton.h"
#include "core/CSingletonMono.h"
#include "core/TimeManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

struct Counter {
    int value = 0;
};

class SomeManager : public engine::Behaviour {};

namespace inner {
// A template in a nested namespace, so that both the qualifiers and the template arguments have to
// be stripped from the name.
template <typename T>
class Wrapped {};
}  // namespace inner

class QuitWatcher : public engine::Behaviour {
  public:
    // Counts the calls instead of setting a flag, so a callback sent twice would show.
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

}  // namespace

TEST(CSingletonTest, EveryAccessSharesOneObject) {
    CSingleton<Counter>::Instance().value = 41;
    ++CSingleton<Counter>::Instance().value;
    EXPECT_EQ(CSingleton<Counter>::Instance().value, 42);
    EXPECT_EQ(&CSingleton<Counter>::Instance(), &CSingleton<Counter>::Instance());
}

TEST(CSingletonMonoTest, NamesObjectsAfterTheBareType) {
    EXPECT_EQ(CSingletonTypeName(typeid(SomeManager)), "SomeManager");
    EXPECT_EQ(CSingletonTypeName(typeid(inner::Wrapped<int>)), "Wrapped");
    // std::string is an alias, so the name found is that of the underlying template.
    EXPECT_EQ(CSingletonTypeName(typeid(std::string)), "basic_string");
}

TEST(CSingletonMonoTest, GivesNothingWithoutAnEngine) {
    // Drops an instance remembered from elsewhere, which could otherwise be returned although no
    // engine runs.
    CSingletonMono<SomeManager>::Forget();
    EXPECT_EQ(CSingletonMono<SomeManager>::newInstance(), nullptr);
}

using SharedUtilitiesTest = GameCoreEngineTest;

TEST_F(SharedUtilitiesTest, ASingleInstanceIsFoundOrMadeAndRemadeAfterItIsGone) {
    CSingletonMono<SomeManager>::Forget();
    SomeManager& placed = m_scene->CreateObject("Managers").AddComponent<SomeManager>();
    EXPECT_EQ(CSingletonMono<SomeManager>::newInstance(), &placed);
    EXPECT_EQ(CSingletonMono<SomeManager>::newInstance(), &placed);

    // Once that object is gone a new one is made, named after the type.
    placed.GetGameObject().Destroy();
    // Runs a frame after Destroy so that the object is gone before the next lookup.
    Frame();
    SomeManager* made = CSingletonMono<SomeManager>::newInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().GetName(), "SomeManager");
    EXPECT_EQ(&made->GetGameObject().GetScene(), m_scene);
    EXPECT_EQ(CSingletonMono<SomeManager>::newInstance(), made);
    EXPECT_EQ(m_engine->Scenes().FindObjectsOfType<SomeManager>().size(), 1u);
    // The engine is destroyed in TearDown, so the remembered pointer is dropped before it can
    // dangle.
    CSingletonMono<SomeManager>::Forget();
}

TEST_F(SharedUtilitiesTest, TheTimeScaleStopsAndResumes) {
    TimeManager::StopTimeScale();
    // The delta time is worked out per frame, so the new scale shows after a step: 0.02 s times 0
    // gives 0.
    Frame();
    EXPECT_EQ(TimeManager::GetTimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    TimeManager::ResetTimeScale();
    Frame();
    EXPECT_EQ(TimeManager::GetTimeScale(), 1.0f);
    TimeManager::StopTimeScale();
    Frame();
    TimeManager::ResumeTimeScale();
    Frame();
    EXPECT_EQ(TimeManager::GetTimeScale(), 1.0f);
}

TEST_F(SharedUtilitiesTest, TheQuitButtonQuitsThroughTheQuitCallbacks) {
    auto& watcher = m_scene->CreateObject("Watcher").AddComponent<QuitWatcher>();
    auto& quit = m_scene->CreateObject("Popup - ApplicationQuitPopup")
                     .AddComponent<ApplicationQuitManager>();
    Frame();
    quit.QuitGameButton();
    // No frame runs after the button, so the quit state and the callback must both have happened
    // within the call.
    EXPECT_TRUE(m_engine->IsQuitting());
    EXPECT_EQ(watcher.quits, 1);
}

TEST(TimeManagerTest, NamesTodayFromTheGameClock) {
    struct Case {
        engine::LocalDateTime now;
        const char* today;
        const char* day;
    };
    // Covers the last second of one day and the first of the next, a leap day, and months and days
    // that need a leading zero.
    const std::vector<Case> cases = {
        {{2024, 3, 9, 10, 0, 0}, "2024_03_09", "Saturday"},
        {{2024, 3, 10, 23, 59, 59}, "2024_03_10", "Sunday"},
        {{2024, 3, 11, 0, 0, 0}, "2024_03_11", "Monday"},
        {{2025, 12, 31, 12, 0, 0}, "2025_12_31", "Wednesday"},
        {{2024, 2, 29, 8, 0, 0}, "2024_02_29", "Thursday"},
    };
    for (const Case& c : cases) {
        engine::Clock::Set(c.now);
        EXPECT_EQ(TimeManager::GetToday(), c.today);
        EXPECT_EQ(TimeManager::GetDay(), c.day) << c.today;
        // Adding 6 modulo 7 turns a week counted from Sunday into one counted from Monday:
        // Saturday is 6, and 12 % 7 gives 5; Sunday is 0 and gives 6.
        EXPECT_EQ(TimeManager::GetTodayIndexOfDay(TimeManager::GetDay()),
                  (engine::Clock::DayOfWeek(c.now) + 6) % 7)
            << c.today;
    }
    engine::Clock::Reset();
}

TEST(TimeManagerTest, IndexesWeekdaysFromMonday) {
    // Names must match in full and in case. Anything else gives 0, the same as Monday, so a caller
    // cannot tell a bad name from a Monday.
    const std::vector<std::pair<const char*, int>> cases = {
        {"Monday", 0},   {"Tuesday", 1}, {"Wednesday", 2}, {"Thursday", 3}, {"Friday", 4},
        {"Saturday", 5}, {"Sunday", 6},  {"monday", 0},    {"Sun", 0},      {"", 0}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(TimeManager::GetTodayIndexOfDay(name), index) << name;
}
