/*
 * Carries out the player's answer to the continue offer. Ruby is spent here and the game resumed
 * through InGameManager, a video is handed to the installed callbacks, and the remaining choices
 * go to the HUD. A choice that goes ahead hides the offer before acting further, while a failed
 * payment or an unavailable video returns early and leaves it open.
 */
#include "ingame_ui/ContinuePopupManager.h"

#include <fmt/format.h>

#include "app/SettingStatusManager.h"
#include "board/InGameManager.h"
#include "core/CPrefs.h"
#include "core/CSingletonMono.h"
#include "core/CashDataManager.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "ingame_ui/InGamePopupManager.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/PopupCanvasManager.h"

void ContinuePopupManager::Start() {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->PlaySoundEffect(SettingStatusManager::e_NoramlSoundEffect::tobeContinued, 1.0f);
    }
    if (!m_popup) m_popup = GetComponentInParent<engine::ui::Popup>(true);
    Hud();
    LanguageManager::SetLanguagesToTexts(GetTransform());
    if (rubySpendButtonText) {
        // The price is read once here, so changing i_RubySpendValue after Start does not update
        // the label.
        rubySpendButtonText->SetText(fmt::format("-{} {}", i_RubySpendValue,
                                                 LanguageManager::GetSpecificWordToTexts("Ruby")));
    }
}

InGameUIManager* ContinuePopupManager::Hud() {
    if (!inGameUIManager) inGameUIManager = PopupCanvasManager::FindHud(GetTransform());
    return inGameUIManager.Get();
}

void ContinuePopupManager::HidePopup() {
    if (m_popup) m_popup->Hide();
}

void ContinuePopupManager::SpendRubyTobeContinued() {
    // The rubies and the continue they buy are one transaction: a kill keeps both or neither.
    engine::PreferenceStore::Transaction purchase(CPrefs::Store());
    // A refused payment returns before the statistic, the hiding and the continue, so none of them
    // happens unpaid.
    if (!CashDataManager::SpendRuby(kContinueRubyPrice)) {
        InGamePopupManager::ShowPopupWithoutQueue(kShopPopup);
        return;
    }
    StatisticsData::AddWatchedVideoAdsInGame();
    HidePopup();
    // This still runs inside the purchase transaction, which lasts until the method returns;
    // moving it out would separate the payment from the continue.
    if (auto* controller = engine::FindObjectOfType<InGameManager>()) controller->ContinueGame();
}

void ContinuePopupManager::ShowVideoAdsTobeContinued() {
    // The order matters: calling an empty std::function throws, so both callbacks are checked for
    // being set before the first is called. The second is checked here too because it is called
    // after the offer is hidden.
    if (!isRewardedVideoReady || !showRewardedVideo || !isRewardedVideoReady()) {
        // The offer stays under the notice: the player still has to choose.
        InGamePopupManager::ShowPopupWithoutQueue(kNoVideoPopup);
        return;
    }
    HidePopup();
    showRewardedVideo(e_VideoAds::isContinue);
}

void ContinuePopupManager::CloseContinuePopUpAndShowGameResult() {
    HidePopup();
    // With a HUD the refusal goes through it; only a scene without one ends the game directly on
    // the InGameManager.
    if (InGameUIManager* hud = Hud()) {
        hud->CloseContinuePopup();
    } else if (auto* controller = engine::FindObjectOfType<InGameManager>()) {
        controller->GameOvered(false);
    }
}

void ContinuePopupManager::CloseSceneToLobby() {
    HidePopup();
    if (InGameUIManager* hud = Hud()) hud->CloseSceneToLobby();
}

void ContinuePopupManager::RestartGame() {
    HidePopup();
    if (InGameUIManager* hud = Hud()) hud->RestartGame();
}
