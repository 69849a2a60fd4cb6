// The interstitial's load-on-demand rule and the social start's cover handling, against the
// desktop stand-ins.
#include "ServicesFixture.h"
#include "engine/time/Time.h"
#include "platform/DesktopAdsSdk.h"
#include "platform/SocialSdk.h"
#include "services/AdsStartUp.h"
#include "services/InterstitialAdManager.h"
#include "services/SocialSdkStarter.h"

namespace {

// The desktop ads object is shared by the whole program, so it is reset before and after a test.
// Otherwise its counters and fill setting would leak into the next one.
class AdsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ads().Reset();
    }
    void TearDown() override {
        ads().Reset();
        ServicesTest::TearDown();
    }
    static platform::DesktopAdsSdk& ads() { return platform::DesktopAds(); }
};

TEST_F(AdsTest, StartUpShowsTheBannerAndLoadsOneInterstitialOnce) {
    ads_startup::InitMobileAds();
    // A second start must change nothing: the load count below stays at 1.
    ads_startup::InitMobileAds();
    EXPECT_TRUE(ads().IsBannerShown());
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_EQ(ads().InterstitialLoadsRequested(), 1);
}

TEST_F(AdsTest, AfterAShowTheNextAttemptOnlyLoads) {
    ads_startup::InitMobileAds();
    InterstitialAdManager::ShowInterstitial();
    EXPECT_EQ(ads().InterstitialsShown(), 1);
    ads().CloseInterstitial();
    EXPECT_FALSE(ads().IsInterstitialReady()) << "nothing reloads by itself";
    // With nothing ready, this attempt shows no ad and only asks for a load, which brings the
    // requests to 2. The third attempt then shows what this one loaded.
    InterstitialAdManager::ShowInterstitial();
    EXPECT_EQ(ads().InterstitialsShown(), 1);
    EXPECT_EQ(ads().InterstitialLoadsRequested(), 2);
    InterstitialAdManager::ShowInterstitial();
    EXPECT_EQ(ads().InterstitialsShown(), 2);
}

TEST_F(AdsTest, WithoutFillALoadWaitsAndCompletesWhenFillReturns) {
    ads().SetFill(false);
    ads_startup::InitMobileAds();
    EXPECT_FALSE(ads().IsBannerShown());
    // The load asked for at start is still waiting, so there is nothing to show and the count
    // stays at 0.
    InterstitialAdManager::ShowInterstitial();
    EXPECT_EQ(ads().InterstitialsShown(), 0);
    EXPECT_TRUE(ads().IsInterstitialLoading());
    // The return of fill completes the waiting load and brings up the banner without another start
    // call.
    ads().SetFill(true);
    EXPECT_TRUE(ads().IsBannerShown());
    InterstitialAdManager::ShowInterstitial();
    EXPECT_EQ(ads().InterstitialsShown(), 1);
}

TEST_F(AdsTest, ReloadAfterCloseMakesTheNextOneReady) {
    ads().SetReloadAfterClose(true);
    ads_startup::InitMobileAds();
    InterstitialAdManager::ShowInterstitial();
    EXPECT_FALSE(ads().IsInterstitialReady()) << "not while the first one shows";
    // Closing is what triggers the reload, so the next ad is ready with no attempt in between.
    ads().CloseInterstitial();
    EXPECT_TRUE(ads().IsInterstitialReady());
}

// The starter keeps static state and the desktop social object is shared, so both are reset around
// a test. The engine starts only after these resets.
class SocialTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        platform::DesktopSocial().Reset();
        SocialSdkStarter::ResetForTests();
        StartEngine();
    }
    void TearDown() override {
        platform::DesktopSocial().Reset();
        SocialSdkStarter::ResetForTests();
        ServicesTest::TearDown();
    }
};

TEST_F(SocialTest, StartReportsTheActivationOnceStartedAndAgainOnTheNextCall) {
    SocialSdkStarter::InitSocialSdk();
    EXPECT_EQ(platform::DesktopSocial().Activations(), 1);
    // Once started, a further call still reports an activation, so the count goes from 1 to 2.
    SocialSdkStarter::InitSocialSdk();
    EXPECT_EQ(platform::DesktopSocial().Activations(), 2);
}

TEST_F(SocialTest, AFailedStartIsOnlyLogged) {
    platform::DesktopSocial().SetInitSucceeds(false);
    // A failed start reports no activation, and its one checked trace is the log line.
    SocialSdkStarter::InitSocialSdk();
    EXPECT_EQ(platform::DesktopSocial().Activations(), 0);
    EXPECT_TRUE(Logged("failed to initialize the social SDK"));
}

TEST_F(SocialTest, UncoveringGivesBackTheTimeScaleItFound) {
    SocialSdkStarter::InitSocialSdk();
    // The argument of Cover tells whether the game is visible: false covers it and stops time,
    // true gives the scale back. The 0 among the values stands for a game already paused, which
    // must stay paused afterwards.
    for (float found : {1.0f, 0.0f, 0.5f}) {
        engine::Time::SetTimeScale(found);
        platform::DesktopSocial().Cover(false);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // This cover finds a scale of 0. Were that stored, the uncover would bring back 0 in place
        // of, say, 0.5.
        platform::DesktopSocial().Cover(false);  // a second cover keeps what was found first
        platform::DesktopSocial().Cover(true);
        EXPECT_EQ(engine::Time::TimeScale(), found) << "found " << found;
    }
    // An uncover without a cover changes nothing.
    engine::Time::SetTimeScale(0.0f);
    // The loop last gave back 0.5, so an uncover that reused an old stored value would show up
    // here as a scale other than 0.
    platform::DesktopSocial().Cover(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
