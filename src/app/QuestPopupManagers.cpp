/*
 * Fills two quest popups from the stored progress as they open and claims the completion reward.
 * The completion popup keeps the offer read in Start, and the button claims that same offer, so
 * the amount shown and the one claimed come from a single reading. The construction popup only
 * displays.
 */
#include "app/QuestPopupManagers.h"

#include <string>

#include "app/SettingStatusManager.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "meta/QuestBuildingData.h"
#include "meta/TownSprites.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void PlaySound(SettingStatusManager::e_NoramlSoundEffect effect) {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->PlaySoundEffect(effect, 1.0f);
    }
}

}  // namespace

void BuildCompletePopupManager::Start() {
    m_offer = QuestRoad::PendingCompletionReward();
    if (m_offer) {
        if (const QuestBuildingData* quest = QuestBuildingTable::Find(m_offer->i_questIndex)) {
            // An offer whose quest is not in the table keeps the built title and description, but
            // its rubies and picture are still filled in.
            SetText(titleText, quest->s_title);
            SetText(descriptionText, quest->s_description);
        }
        SetText(rewardText, std::to_string(m_offer->i_rubyValue));
        if (buildingImage)
            buildingImage->SetSprite(TownSprites::QuestPicture(m_offer->i_questIndex));
    }
    if (rewardButton) rewardButton->SetInteractable(m_offer.has_value());
    LanguageManager::SetLanguagesToTexts(GetTransform());
    PlaySound(SettingStatusManager::e_NoramlSoundEffect::buildingComplete);
}

void BuildCompletePopupManager::GetRubyAsReward() {
    if (m_claimed || !m_offer) return;
    // Set before the claim, so further presses during the second before the popup hides do
    // nothing.
    m_claimed = true;
    if (rewardButton) rewardButton->SetInteractable(false);
    const int paid = QuestRoad::ClaimCompletionReward(*m_offer);
    // A claim that pays 0 sends no rubies flying, yet the popup still closes.
    if (paid > 0 && onRewardPaid) onRewardPaid(paid);
    Invoke(
        [this] {
            if (auto* popup = GetGameObject().GetComponentInParent<engine::ui::Popup>()) {
                popup->Hide();
            }
        },
        kHideDelay);
}

void ConstructionPopupManager::Start() {
    const QuestProgress progress = QuestProgress::Load();
    // With no open site the labels keep the text they were built with.
    if (progress.IsSiteOpen(QuestBuildingTable::Count())) {
        if (const QuestBuildingData* quest = QuestBuildingTable::Find(progress.i_construction)) {
            SetText(titleText, quest->s_title);
            SetText(descriptionText, quest->s_description);
            SetText(progressText, QuestRoad::CappedProgressText(StatisticsData::GetCurrentGold(),
                                                                quest->i_targetValue));
            SetText(rewardText, std::to_string(quest->i_rewardRubyValue));
        }
    }
    LanguageManager::SetLanguagesToTexts(GetTransform());
}
