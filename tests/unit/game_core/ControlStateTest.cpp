/*
 * Checks that the core game fields show up in the control server's state with current values.
 * Register adds the fields to a registry shared beyond one server, StatisticsData and the language
 * singleton supply the values, and State collects them on request.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameCoreFixture.h"
#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/CoreControlState.h"
#include "core/StatisticsData.h"
#include "engine/control/ControlHost.h"
#include "engine/control/ControlServer.h"

namespace {

// The smallest host a ControlServer can be built on: it runs no frames and answers a screenshot
// request with an error, which is enough when only State is used.
class NoHost : public engine::ControlHost {
  public:
    void RunFrame() override {}
    double FrameStep() const override { return 0.02; }
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no screen";
        return false;
    }
    void Quit() override {}
};

}  // namespace

using ControlStateTest = GameCoreEngineTest;

TEST_F(ControlStateTest, StateReportsBalancesItemsScoresTutorialAndLanguage) {
    CoreControlState::Register();
    StatisticsData::AddGold(e_CashGainType::free, 1500);
    StatisticsData::AddRuby(e_CashGainType::free, 12);
    StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, 2);
    StatisticsData::AddScore(640);
    StatisticsData::SetBestScore(2048);
    StatisticsData::SetTutorialProgressCount(9);
    CSingleton<CLanguageControl>::Instance().m_strLanguageCode = "Japanese";

    NoHost host;
    engine::ControlServer server(host);
    engine::ControlServer::Json state = server.State();
    EXPECT_EQ(state["gold"], 1500);
    EXPECT_EQ(state["ruby"], 12);
    EXPECT_EQ(state["items"],
              (engine::ControlServer::Json{{"skip", 0}, {"magic", 2}, {"hammer", 0}}));
    EXPECT_EQ(state["score"], 640);
    EXPECT_EQ(state["best"], 2048);
    EXPECT_EQ(state["tutorial"], 9);
    EXPECT_EQ(state["language"], "Japanese");

    // The fields read the store when asked, not when registered.
    StatisticsData::UseGold(500);
    // 1500 minus 500; a value captured at registration or at the first State call would not give
    // 1000.
    EXPECT_EQ(server.State()["gold"], 1000);

    // The language and the registrations are static and outlive this test, so both are reset for
    // the tests that follow.
    CSingleton<CLanguageControl>::Instance().m_strLanguageCode = "English";
    engine::ControlServer::ClearRegistrations();
}
