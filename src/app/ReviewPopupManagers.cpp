/*
 * Runs the buttons of the review question and its follow-ups. An answer plays the click, shows the
 * follow-up and then hides the popup holding the button. The follow-ups log their own event name
 * and value, and only the write path changes the launch state and opens a link. The sound manager
 * is fetched for each sound, and a null one just means silence.
 */
#include "app/ReviewPopupManagers.h"

#include "app/LaunchProcessState.h"
#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "platform/Links.h"
#include "services/AnalyticsManager.h"

namespace {

using Sound = SettingStatusManager::e_NoramlSoundEffect;

void PlaySound(Sound effect) {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->PlaySoundEffect(effect, 1.0f);
    }
}

void HideOwnPopup(engine::Behaviour& self) {
    if (auto* popup = self.GetGameObject().GetComponentInParent<engine::ui::Popup>()) popup->Hide();
}

}  // namespace

void AskAboutGamePopupManager::Start() {
    AnalyticsManager::Log("Review", "Popup", 0);
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

// Both answers end here; without a `showPopup` callback the popup manager is asked directly.
void AskAboutGamePopupManager::Answer(const char* next) {
    PlaySound(Sound::normalClick);
    if (showPopup) {
        showPopup(next);
    } else {
        engine::ui::PopupManager::ShowPopup(next, false);
    }
    HideOwnPopup(*this);
}

void AskAboutGamePopupManager::YesEnjoyingGame() {
    Answer("Popup - YesEnjoyingGame");
}

void AskAboutGamePopupManager::NoEnjoyingGame() {
    Answer("Popup - NoEnjoyingGame");
}

void EnjoyingPopupManager::Start() {
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void EnjoyingPopupManager::WriteAReview() {
    PlaySound(Sound::normalClick);
    // Recorded before the link opens, since opening it can send the game to the background.
    LaunchProcessState::SetReviewPossiblility();
    platform::Links::Open(CDefine::GetURLOfQuillmere(true));
    AnalyticsManager::Log(m_writeEvent, "Popup", m_value);
    HideOwnPopup(*this);
}

void EnjoyingPopupManager::CancelReview() {
    PlaySound(Sound::normalClick);
    AnalyticsManager::Log(m_cancelEvent, "Popup", m_value);
    HideOwnPopup(*this);
}

void WaitUpdateContentsPopupManager::Start() {
    LanguageManager::SetLanguagesToTexts(GetTransform());
    const auto* popup = GetGameObject().GetComponentInParent<engine::ui::Popup>();
    // The sound depends on the enclosing popup's name, so this component stays silent inside any
    // other popup.
    if (popup != nullptr && popup->Name() == kPopupName) {
        PlaySound(Sound::unlockSkinPopup);
    }
}
