/*
 * Runs a loaded puzzle and checks two HUD clocks that follow game time: the preview countdown,
 * which starts at 150 when unlocked and locks again when it runs out, and the play-time counter.
 * The tests read the stored preferences beside the HUD's texts, colours and buttons, so a screen
 * that disagrees with the saved state fails. The stored time outlives the puzzle scene, which lets
 * a later load carry on an unlocked preview. Stopping and starting a clock again must leave a
 * single ticker behind.
 */
#include "HudFixture.h"

namespace hud_test {
namespace {

class PreviewTest : public HudTest {
  protected:
    int Stored() const { return PrefInt(CDefine::PREV_TIMER_KEY); }
    int Showing() const { return PrefInt(CDefine::SHOWING_PREVIEW, 0); }
    std::string Countdown() const { return Hud()->adRemainedTimerText->GetText(); }
    // The alphas are compared exactly, so a fade still in progress counts as neither locked nor
    // unlocked. The flag is part of the state too: it must be set while locked and clear while
    // unlocked.
    bool Locked() const {
        return Hud()->PreviewUnlockButton->Interactable() &&
               Hud()->previewText->GetColor().a == 1.0f &&
               Hud()->adRemainedTimerText->GetColor().a == 0.0f &&
               Hud()->previewImage->GetColor().a == 0.0f && Hud()->b_isPlayingAnimation;
    }
    bool Unlocked() const {
        return !Hud()->PreviewUnlockButton->Interactable() &&
               Hud()->previewText->GetColor().a == 0.0f &&
               Hud()->adRemainedTimerText->GetColor().a == 1.0f &&
               Hud()->previewImage->GetColor().a == 1.0f && !Hud()->b_isPlayingAnimation;
    }
    // Seconds of play, in 1 s strides (the ticks land on whole seconds after the unlock).
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i)
            Seconds(1.0f);
    }
};

TEST(PreviewTimeText, MinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 150 splits into 2 minutes and 30 seconds, and 5 is padded to "05". The minus sign stays even
    // at 0.
    for (const Case& c : {Case{150, "-2:30"}, Case{149, "-2:29"}, Case{60, "-1:00"},
                          Case{59, "-0:59"}, Case{5, "-0:05"}, Case{0, "-0:00"}}) {
        EXPECT_EQ(InGameUIManager::ReturnTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(PreviewTest, FreshPuzzleShowsTheLockWithItsAttentionLoop) {
    LoadPuzzle();
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Hud()->animationController->IsLoopPlaying());
    // A locked preview stores the full 150, so the time alone can't tell locked from freshly
    // unlocked; the showing flag does.
    EXPECT_EQ(Stored(), 150);
    EXPECT_EQ(Showing(), 0);
}

TEST_F(PreviewTest, UnlockCountsDown150SecondsOfPlayThenLocksAgain) {
    LoadPuzzle();
    Hud()->ResponseShowVideoAdFroInGameScene(e_VideoAds::isPreview);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Countdown(), "-2:30");
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAdsInGame(), 1);

    Play(1);
    EXPECT_EQ(Showing(), 1);
    EXPECT_EQ(Stored(), 149);
    EXPECT_EQ(Countdown(), "-2:29");

    // 145 ticks have now passed since the unlock, and 150 - 145 leaves 5.
    Play(144);
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Countdown(), "-0:05");

    // Game time stopped (a popup that pauses the game): the countdown waits.
    engine::Time::SetTimeScale(0.0f);
    Seconds(10.0f);
    EXPECT_EQ(Stored(), 5);
    engine::Time::SetTimeScale(1.0f);

    Play(4);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(Unlocked());
    // The tick that would take 1 to 0 locks the preview and stores 150 again, so the next unlock
    // starts from a full countdown.
    Play(1);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Stored(), 150);
    EXPECT_EQ(Showing(), 0);
    EXPECT_EQ(Countdown(), "");
    // Three more seconds at 150 show that the ticker ended with the lock.
    Play(3);
    EXPECT_EQ(Stored(), 150);
}

TEST_F(PreviewTest, UnlockedPreviewResumesInTheNextPuzzleFromTheStoredTime) {
    LoadPuzzle();
    Hud()->ShowVideoAdsToSeeNextBrick();
    Play(50);
    ASSERT_EQ(Stored(), 100);

    // Leave the puzzle and come back later: the countdown goes on from the stored value.
    m_engine->Scenes().UnloadScene(CDefine::InGameSceneName);
    // The HUD is gone after this frame, so the 30 seconds below pass with nothing to count them
    // down.
    Frames(1);
    ASSERT_EQ(Hud(), nullptr);
    Seconds(30.0f);
    EXPECT_EQ(Stored(), 100);
    LoadPuzzle();
    EXPECT_TRUE(Unlocked());
    // The stored 100 seconds read as 1:40; a reload that began afresh would show 2:30.
    EXPECT_EQ(Countdown(), "-1:40");
    Play(100);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Stored(), 150);
}

TEST_F(PreviewTest, StoppedTickDoesNotRunAndARestartDoesNotDoubleTheClock) {
    LoadPuzzle();
    Hud()->ShowVideoAdsToSeeNextBrick();
    Play(10);
    ASSERT_EQ(Stored(), 140);
    Hud()->StopAdRemainTimer();
    Play(5);
    EXPECT_EQ(Stored(), 140);

    // After a continue the controller ticks once at once, then it runs at one tick a second.
    Hud()->UpdateAdRemainTimer();
    EXPECT_EQ(Stored(), 139);
    // Unlocking again while the countdown runs must neither refill it nor add a second ticker.
    // From 139, nine ticks give 130; a refill would end at 141 and two tickers at 121.
    Hud()->ShowVideoAdsToSeeNextBrick();
    Play(9);
    EXPECT_EQ(Stored(), 130);
}

TEST_F(PreviewTest, TutorialStepNineShowsTheLockButKeepsItsButtonShut) {
    // The store claims an open preview with 42 seconds left. Tutorial step 9 overrides that and
    // puts the time back to 150.
    store.SetInt(CDefine::SHOWING_PREVIEW, 1);
    store.SetInt(CDefine::PREV_TIMER_KEY, 42);
    StatisticsData::SetTutorialProgressCount(9);
    LoadPuzzle();
    EXPECT_EQ(Stored(), 150);
    // Locked() can't be used here because it requires a pressable button.
    EXPECT_FALSE(Hud()->PreviewUnlockButton->Interactable());
    EXPECT_EQ(Hud()->previewText->GetColor().a, 1.0f);
    EXPECT_EQ(Hud()->previewImage->GetColor().a, 0.0f);
    Play(3);
    EXPECT_EQ(Stored(), 150);
}

TEST_F(PreviewTest, UnlockButtonOffersTheVideoOutsideTheTutorialAndUnlocksInsideIt) {
    LoadPuzzle();
    Hud()->ShowPreviewAfterWatchingVideoAd();
    EXPECT_EQ(ui::PopupManager::Queue(), (std::vector<std::string>{CDefine::BRICK_PREVIEW_POPUP}));
    EXPECT_TRUE(Locked());

    ui::PopupManager::HideAll();
    StatisticsData::SetTutorialProgressCount(10);
    // At step 10 the same call unlocks directly and moves the tutorial on to 11.
    Hud()->ShowPreviewAfterWatchingVideoAd();
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 11);
}

class PlayTimerTest : public HudTest {
  protected:
    int PlaySeconds() const { return PrefInt(CDefine::INGAME_PLAY_TIME); }
};

TEST_F(PlayTimerTest, CountsOneSecondPerSecondOfGameTime) {
    LoadPuzzle();
    // The clock counts its first second as the puzzle starts (on the engine's first frame), then
    // one more at each whole second of game time; loading took a little over a second.
    const int start = PlaySeconds();
    // The cast drops the fraction: after 1.2 seconds of game time the count is 1 + 1 = 2.
    EXPECT_EQ(start, 1 + static_cast<int>(engine::Time::TimeSinceStart()));
    Seconds(3.0f);
    EXPECT_EQ(PlaySeconds(), start + 3);
    const int total = StatisticsData::GetTotalPlaySeconds();

    engine::Time::SetTimeScale(0.0f);
    Seconds(5.0f);
    EXPECT_EQ(PlaySeconds(), start + 3);
    engine::Time::SetTimeScale(1.0f);
    Seconds(2.0f);
    EXPECT_EQ(PlaySeconds(), start + 5);
    // The overall total was read after the first three seconds, so it gains just the two played
    // since.
    EXPECT_EQ(StatisticsData::GetTotalPlaySeconds(), total + 2);

    Hud()->StopPlayTimer();
    Seconds(3.0f);
    EXPECT_EQ(PlaySeconds(), start + 5);
    Hud()->ResetPlayTimer();
    EXPECT_EQ(PlaySeconds(), 0);
}

TEST_F(PlayTimerTest, RestartedClockRunsOnce) {
    LoadPuzzle();
    Hud()->UpdatePlayTimer();
    Hud()->UpdatePlayTimer();
    // Read after both restarts, so a second counted by those calls doesn't matter. With the clock
    // started by the load, three tickers would add 12 in the next four seconds instead of 4.
    const int now = PlaySeconds();
    Seconds(4.0f);
    EXPECT_EQ(PlaySeconds(), now + 4);
}

}  // namespace
}  // namespace hud_test
