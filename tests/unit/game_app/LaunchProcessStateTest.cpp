/*
 * Checks the rule for when the player is asked for a review and the scoped mark that keeps two
 * launch sequences from overlapping. The review count lives in the preference store, which is new
 * for each test, while the running mark is static and has to be reset by the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "app/LaunchProcessState.h"
#include "core/CDefine.h"

namespace {

class LaunchProcessStateTest : public AppTest {
  protected:
    void TearDown() override {
        LaunchProcessState::Reset();
        AppTest::TearDown();
    }
};

TEST_F(LaunchProcessStateTest, TheReviewIsAskedOnChecks1And31And61) {
    std::vector<int> asked;
    // Every call adds one to the stored count, whatever the answer, and the question comes on each
    // 30th check after the first.
    for (int check = 1; check <= 70; ++check) {
        if (LaunchProcessState::GetReviewPossiblility()) asked.push_back(check);
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 31, 61}));
    EXPECT_EQ(store.GetInt(CDefine::REVIEW_COUNT_KEY), 70);
}

TEST_F(LaunchProcessStateTest, AReviewWrittenEndsTheQuestionForGood) {
    ASSERT_TRUE(LaunchProcessState::GetReviewPossiblility());
    LaunchProcessState::SetReviewPossiblility();
    // A count of 30 makes the next check the 31st, which would normally ask, so the refusal can
    // only come from the written review.
    store.SetInt(CDefine::REVIEW_COUNT_KEY, 30);
    EXPECT_FALSE(LaunchProcessState::GetReviewPossiblility());
    LaunchProcessState::ResetReviewValues();
    EXPECT_TRUE(LaunchProcessState::GetReviewPossiblility());
}

TEST_F(LaunchProcessStateTest, ADamagedReviewCountAsksAgain) {
    store.SetInt(CDefine::REVIEW_COUNT_KEY, -7);
    EXPECT_TRUE(LaunchProcessState::GetReviewPossiblility());
    // A negative count is taken as no checks so far: the call stores 1, not -6.
    EXPECT_EQ(store.GetInt(CDefine::REVIEW_COUNT_KEY), 1);
}

TEST_F(LaunchProcessStateTest, TheRunningMarkIsClearedOnEveryWayOut) {
    const auto endsEarly = [](bool early) {
        // The scope's destructor clears the mark, so the early return needs no code of its own. On
        // the full path the second scope is destroyed first.
        LaunchProcessState::RunningScope running;
        EXPECT_TRUE(running.Acquired());
        if (early) return;
        // A second sequence asked for meanwhile does not start and leaves the mark alone.
        LaunchProcessState::RunningScope second;
        EXPECT_FALSE(second.Acquired());
    };
    for (bool early : {true, false}) {
        endsEarly(early);
        EXPECT_FALSE(LaunchProcessState::IsRunning());
    }
}

}  // namespace
