// Sign-in to the game service and posting the best score, against the desktop stand-in whose
// answer the test picks.
#include "ServicesFixture.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "platform/DesktopGameServiceSdk.h"
#include "services/GameServiceManager.h"
#include "services/LeaderBoardManager.h"

namespace {

using Answer = platform::DesktopGameServiceSdk::SignInAnswer;

// Adds the game service to the fixture. The service is one object shared by the whole program, so
// it is reset on both sides of a test.
class GameServiceTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The base comes first because it installs the preference store and the data folder; a
        // reset before that would meet the previous ones.
        ServicesTest::SetUp();
        service().Reset();
        GameServiceManager::ResetForTests();
    }
    void TearDown() override {
        // The reverse order of SetUp: the service is reset while the test's folder and store are
        // still in place.
        service().Reset();
        ServicesTest::TearDown();
    }
    static platform::DesktopGameServiceSdk& service() { return platform::DesktopGameService(); }
    // The default of -1 tells a key that was never written from 0, automatic sign-in off, and 1,
    // signed in.
    int StoredLogin() { return m_store.GetInt("GOOGLE_LOGIN_SUCCESS_KEY", -1); }
};

struct LoginCase {
    const char* name;
    int stored;  // the sign-in memory before the start (-1: never written)
    Answer answer;
    int prompts;      // sign-in prompts the start shows
    int storedAfter;  // -1: still never written
    bool signedIn;
};

// Without this the test library prints the raw bytes of the struct, pointers included, which can
// change from run to run.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class AutomaticSignIn : public GameServiceTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(AutomaticSignIn, FollowsTheAnswerAndTheSignInMemory) {
    const LoginCase& c = GetParam();
    // A case with -1 leaves the key absent, since a fresh install must be told apart from a stored
    // 0.
    if (c.stored >= 0) m_store.SetInt("GOOGLE_LOGIN_SUCCESS_KEY", c.stored);
    service().SetSignInAnswer(c.answer);
    GameServiceManager::OnLogin();
    EXPECT_EQ(service().SignInPrompts(), c.prompts);
    EXPECT_EQ(m_store.HasKey("GOOGLE_LOGIN_SUCCESS_KEY") ? StoredLogin() : -1, c.storedAfter);
    EXPECT_EQ(GameServiceManager::IsSociallocalUserauthenticated(), c.signedIn);
    // A start that shows no prompt need not initialize the service, so the flag is demanded only
    // where a prompt was due.
    EXPECT_TRUE(GameServiceManager::isInitialized || c.prompts == 0);
}

// A cancel writes 0 and so ends automatic prompts, while another failure leaves the stored 1 and
// the next start asks again. The last case would succeed if asked, so its 0 prompts come from the
// memory alone.
INSTANTIATE_TEST_SUITE_P(
    Start, AutomaticSignIn,
    ::testing::Values(LoginCase{"FreshInstallSignsIn", -1, Answer::Success, 1, 1, true},
                      LoginCase{"CancelStopsLaterStarts", -1, Answer::UserCanceled, 1, 0, false},
                      LoginCase{"OtherFailureKeepsTrying", 1, Answer::Failure, 1, 1, false},
                      LoginCase{"AfterCancelNoPrompt", 0, Answer::Success, 0, 0, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameServiceTest, SignedInAlreadyDoesNotPromptAgain) {
    // No answer is chosen here, so the test relies on the one that Reset leaves.
    GameServiceManager::OnLogin();
    GameServiceManager::OnLogin();
    EXPECT_EQ(service().SignInPrompts(), 1);
}

TEST_F(GameServiceTest, LeaderboardButtonAfterCancelPromptsAndReenablesAutomaticSignIn) {
    service().SetSignInAnswer(Answer::UserCanceled);
    GameServiceManager::OnLogin();
    ASSERT_EQ(StoredLogin(), 0);
    GameServiceManager::OnLogin();
    EXPECT_EQ(service().SignInPrompts(), 1) << "a cancelled player is not asked at start";

    service().SetSignInAnswer(Answer::Success);
    GameServiceManager::ShowLeaderboard();
    // One prompt from the first start, none from the second and one from the button make 2.
    EXPECT_EQ(service().SignInPrompts(), 2);
    EXPECT_EQ(StoredLogin(), 1);
    EXPECT_EQ(service().TakeLeaderboardRequest(), CDefine::LEADERBOARD_ID);
}

TEST_F(GameServiceTest, LeaderboardSignInFailureOfAnyKindStoresZeroAndOpensNothing) {
    for (Answer answer : {Answer::UserCanceled, Answer::Failure}) {
        // Set back to 1 in each round so that the 0 below must come from this failure. At start a
        // plain failure would keep the 1; the button treats both kinds alike.
        m_store.SetInt("GOOGLE_LOGIN_SUCCESS_KEY", 1);
        service().SetSignInAnswer(answer);
        GameServiceManager::ShowLeaderboard();
        EXPECT_EQ(StoredLogin(), 0);
        EXPECT_EQ(service().TakeLeaderboardRequest(), "");
    }
}

TEST_F(GameServiceTest, TheBestScoreIsPostedOnlyWhenSignedIn) {
    LeaderBoardManager board;
    board.ReportScore(500, CDefine::LEADERBOARD_ID);
    // -1 stands for nothing posted yet.
    EXPECT_EQ(service().LastPostedScore(), -1);
    EXPECT_TRUE(service().Scores(CDefine::LEADERBOARD_ID).empty());

    GameServiceManager::OnLogin();
    board.ReportScore(500, CDefine::LEADERBOARD_ID);
    board.ReportScore(1200, CDefine::LEADERBOARD_ID);
    board.ReportScore(500, CDefine::LEADERBOARD_ID);  // a weaker game posts the earlier best again
    EXPECT_EQ(service().LastPostedScore(), 500);
    // The list is sorted best first and holds 500 once, although it was posted twice.
    EXPECT_EQ(service().Scores(CDefine::LEADERBOARD_ID), (std::vector<std::int64_t>{1200, 500}));
}

TEST_F(GameServiceTest, LocalLeaderboardKeepsTheTenBestAcrossRunsAndSurvivesADamagedFile) {
    GameServiceManager::OnLogin();
    LeaderBoardManager board;
    // Posts 100 to 1200 in rising order, so the ten kept are 1200 down to 300, and 100 and 200
    // drop out.
    for (int s = 1; s <= 12; ++s)
        board.ReportScore(s * 100, CDefine::LEADERBOARD_ID);
    service().Reset();  // a new run: the scores stay in the data folder
    std::vector<std::int64_t> scores = service().Scores(CDefine::LEADERBOARD_ID);
    ASSERT_EQ(scores.size(), 10u);
    EXPECT_EQ(scores.front(), 1200);
    EXPECT_EQ(scores.back(), 300);

    WriteFile("leaderboards.json", "{not json");
    EXPECT_TRUE(service().Scores(CDefine::LEADERBOARD_ID).empty());
    // Signs in again after the reset above, because a score is posted only for a signed-in player.
    GameServiceManager::OnLogin();
    board.ReportScore(42, CDefine::LEADERBOARD_ID);
    // The unreadable file counts as an empty list, and the next post starts a new one with 42
    // alone.
    EXPECT_EQ(service().Scores(CDefine::LEADERBOARD_ID), (std::vector<std::int64_t>{42}));
}

}  // namespace
