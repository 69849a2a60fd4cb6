// The preview of the next bricks and the play clock.
//
// The preview is either locked (label and unlock button, with its attention loop) or unlocked
// for PREV_TIMER_SECONDS of play with a countdown. The time left lives in the preference store
// ("PREV_TIMER_KEY", with "SHOWING_PREVIEW" telling whether a countdown runs), so an unlocked
// preview survives leaving the puzzle and restarting the app and resumes where it stopped. Both
// clocks tick by delayed calls of 1 s on game time: they stand still while the time scale is 0,
// and each schedule replaces a pending one, so two chains never run at once.

#include <fmt/format.h>

#include "app/SettingStatusManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CSingletonMono.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "ingame_ui/InGameUIManager.h"

#include "engine/util/Log.h"
#include "services/AnalyticsManager.h"

namespace ui = engine::ui;

namespace {

constexpr int kPreviewSeconds = CDefine::PREV_TIMER_SECONDS;
// The tutorial step that shows the preview area locked, its button not yet pressable.
constexpr int kPreviewTutorialStep = 9;

// Alpha of an image and, when its object groups its children (the preview slots), of the group.
void SetImageAlpha(ui::Image* image, float alpha) {
    if (!image) return;
    image->SetAlpha(alpha);
    if (auto* group = image->GetComponent<ui::CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace

// ---- Stored state ----

bool InGameUIManager::GetIsShowingPreview() {
    i_isShowingPreview = CPrefs::Store().GetInt(CDefine::SHOWING_PREVIEW, 0);
    return i_isShowingPreview == 1;
}

void InGameUIManager::SetPreviewStarted() {
    i_isShowingPreview = 1;
    CPrefs::Store().SetInt(CDefine::SHOWING_PREVIEW, 1);
}

void InGameUIManager::SetPreviewEnded() {
    i_isShowingPreview = 0;
    CPrefs::Store().SetInt(CDefine::SHOWING_PREVIEW, 0);
}

int InGameUIManager::GetRemainedTime() {
    i_adRemainedTimerValue = CPrefs::Store().GetInt(CDefine::PREV_TIMER_KEY, kPreviewSeconds);
    if (i_adRemainedTimerValue < 0 || i_adRemainedTimerValue > kPreviewSeconds) {
        // No countdown leaves this behind: damage reads as a fresh preview, stored so, so it is
        // logged once.
        engine::log::Warn("stored preview timer {} is out of 0-{}; read as {}",
                          i_adRemainedTimerValue, kPreviewSeconds, kPreviewSeconds);
        SetRemainedTime(kPreviewSeconds);
    }
    return i_adRemainedTimerValue;
}

void InGameUIManager::SetRemainedTime(int value) {
    i_adRemainedTimerValue = value;
    CPrefs::Store().SetInt(CDefine::PREV_TIMER_KEY, value);
}

void InGameUIManager::ResetRemainedTime() {
    SetRemainedTime(kPreviewSeconds);
}

std::string InGameUIManager::ReturnTimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    return fmt::format("-{}:{:02}", seconds / 60, seconds % 60);
}

// ---- Displays ----

void InGameUIManager::ShowPreviewAdObjects() {
    if (previewText) previewText->SetAlpha(1.0f);
    if (PreviewUnlockButton) {
        PreviewUnlockButton->SetInteractable(true);
        if (auto* image = PreviewUnlockButton->GetComponent<ui::Image>()) image->SetAlpha(1.0f);
    }
    if (!b_isPlayingAnimation && animationController) {
        animationController->StartLoopAnimation();
        b_isPlayingAnimation = true;
    }
}

void InGameUIManager::HidePreviewAdObjects() {
    if (previewText) previewText->SetAlpha(0.0f);
    if (PreviewUnlockButton) {
        PreviewUnlockButton->SetInteractable(false);
        if (auto* image = PreviewUnlockButton->GetComponent<ui::Image>()) image->SetAlpha(0.0f);
    }
    if (animationController) animationController->StopLoopAnimation();
    b_isPlayingAnimation = false;
}

void InGameUIManager::ShowNextBrickObj() {
    if (adRemainedTimerText) {
        adRemainedTimerText->SetAlpha(1.0f);
        adRemainedTimerText->SetText(std::to_string(kPreviewSeconds));
    }
    SetImageAlpha(previewImage.Get(), 1.0f);
}

void InGameUIManager::HideNextBrickObj() {
    if (adRemainedTimerText) {
        adRemainedTimerText->SetAlpha(0.0f);
        adRemainedTimerText->SetText("");
    }
    SetImageAlpha(previewImage.Get(), 0.0f);
}

void InGameUIManager::SetTimerText(const std::string& text) {
    if (adRemainedTimerText) adRemainedTimerText->SetText(text);
}

// ---- Flow ----

void InGameUIManager::InitPreview() {
    SetRemainedTime(GetRemainedTime());
    if (StatisticsData::GetTutorialProgressCount() == kPreviewTutorialStep) {
        ResetRemainedTime();
        HideNextBrickObj();
        ShowPreviewAdObjects();
        if (PreviewUnlockButton) PreviewUnlockButton->SetInteractable(false);
    } else if (GetIsShowingPreview()) {
        ShowVideoAdsToSeeNextBrick();
    } else {
        HideNextBrickObj();
        ShowPreviewAdObjects();
    }
}

void InGameUIManager::ShowPreviewAfterWatchingVideoAd() {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->VibrateExecution(7);
    }
    if (StatisticsData::IsPlayingTutorial()) {
        ShowVideoAdsToSeeNextBrick();
        StatisticsData::AddTutorialProgressCount();
        if (InGameManager* controller = Controller()) controller->UpdateTutorialContents();
        return;
    }
    AnalyticsManager::Log("InGame_AD", "AD", "Preview");
    ShowPopup(CDefine::BRICK_PREVIEW_POPUP);
}

void InGameUIManager::ShowVideoAdsToSeeNextBrick() {
    ShowNextBrickObj();
    HidePreviewAdObjects();
    SchedulePreviewTick();
    SetTimerText(ReturnTimeText(GetRemainedTime()));
}

void InGameUIManager::SchedulePreviewTick() {
    CancelInvoke(kPreviewTimerCall);
    Invoke(
        kPreviewTimerCall, [this] { UpdateAdRemainTimer(); }, 1.0f);
}

void InGameUIManager::UpdateAdRemainTimer() {
    // The first tick of a fresh unlock marks the preview as running.
    if (GetRemainedTime() == kPreviewSeconds) {
        SetPreviewStarted();
        SetRemainedTime(kPreviewSeconds);
    }
    const int left = GetRemainedTime() - 1;
    SetRemainedTime(left);
    if (left > 0) {
        SetTimerText(ReturnTimeText(left));
        SchedulePreviewTick();
        return;
    }
    SetPreviewEnded();
    HideNextBrickObj();
    ShowPreviewAdObjects();
    ResetRemainedTime();
    SetTimerText("");
}

void InGameUIManager::ResetAdRemainTimer() {
    StopAdRemainTimer();
    SetPreviewEnded();
    ResetRemainedTime();
    HideNextBrickObj();
    ShowPreviewAdObjects();
}

void InGameUIManager::StopAdRemainTimer() {
    CancelInvoke(kPreviewTimerCall);
}

// ---- Play clock ----

void InGameUIManager::UpdatePlayTimer() {
    InGameData::AddCurrentGamePlaySecond();
    CancelInvoke(kPlayTimerCall);
    Invoke(
        kPlayTimerCall, [this] { UpdatePlayTimer(); }, 1.0f);
}

void InGameUIManager::StopPlayTimer() {
    CancelInvoke(kPlayTimerCall);
}

void InGameUIManager::ResetPlayTimer() {
    InGameData::ResetCurrentGamePlayTime();
}

void InGameUIManager::InitPlayTimer() {
    StopPlayTimer();
    ResetPlayTimer();
    UpdatePlayTimer();
}
