/*
 * Checks the global name-based event hub: who hears a name, in which order, and how listeners
 * leave. Listeners append to a list that is compared after Send, which delivers before it returns.
 * The hub is reached through static calls and shared by the tests, so the fixture clears it on
 * both sides of each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GameEvents.h"

namespace engine {
namespace {

class GameEventsTest : public ::testing::Test {
  protected:
    GameEventsTest() { GameEvents::Clear(); }
    // The listeners capture test locals and this fixture by reference, so they must be gone before
    // a later test sends anything.
    ~GameEventsTest() override { GameEvents::Clear(); }
    std::vector<std::string> heard;
};

TEST_F(GameEventsTest, ListenersHearTheirNameInOrderUntilRemoved) {
    ListenerHandle a = GameEvents::Listen("MainSceneLoaded", [&] { heard.push_back("a"); });
    GameEvents::Listen("MainSceneLoaded", [&] { heard.push_back("b"); });
    GameEvents::Listen("CloseSceneToLobby", [&] { heard.push_back("other"); });
    GameEvents::ListenAll([&](const std::string& n) { heard.push_back("*" + n); });
    GameEvents::Send("MainSceneLoaded");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "*MainSceneLoaded"}));

    EXPECT_TRUE(GameEvents::Remove(a));
    EXPECT_FALSE(GameEvents::Remove(a));
    // Only "b" is counted; the ListenAll listener is not part of a name's count, yet it still
    // hears names without a listener of their own.
    EXPECT_EQ(GameEvents::ListenerCount("MainSceneLoaded"), 1);
    heard.clear();
    GameEvents::Send("MainSceneLoaded");
    GameEvents::Send("Nobody listens");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "*MainSceneLoaded", "*Nobody listens"}));
}

TEST_F(GameEventsTest, ListenersOfADestroyedOwnerAreDropped) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("S");
    GameObject& owner = scene.CreateObject("Manager");
    GameEvents::Listen(
        "Continue2048Game", [&] { heard.push_back("owner"); }, owner.Watch());
    GameEvents::Send("Continue2048Game");
    owner.Destroy();
    // One engine step lets the destruction take effect before the second Send.
    engine.Step(1.0f / 60.0f);
    GameEvents::Send("Continue2048Game");
    EXPECT_EQ(heard, (std::vector<std::string>{"owner"}));
    EXPECT_EQ(GameEvents::ListenerCount("Continue2048Game"), 0);
}

TEST_F(GameEventsTest, ListenersMaySendRemoveAndListenDuringDelivery) {
    ListenerHandle self;
    self = GameEvents::Listen("A", [&] {
        heard.push_back("a1");
        GameEvents::Remove(self);
        GameEvents::Listen("A", [&] { heard.push_back("late"); });
        // A nested Send is delivered in full before the outer one goes on, which puts "b" between
        // "a1" and "a2". "late" joined during the delivery, so it waits for the next Send of "A".
        GameEvents::Send("B");
    });
    GameEvents::Listen("A", [&] { heard.push_back("a2"); });
    GameEvents::Listen("B", [&] { heard.push_back("b"); });
    GameEvents::Send("A");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b", "a2"}));
    heard.clear();
    GameEvents::Send("A");
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "late"}));
}

}  // namespace
}  // namespace engine
