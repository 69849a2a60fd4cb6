/*
 * Takes the game-over popup from its appearance to the result screen. Start fills in missing
 * references, binds the popup's hide event and sets two timers, one for the sound and one for
 * closing. Hiding by any route leads to CloseTheGameOverPopup, where m_closed lets only the first
 * call reach the HUD.
 */
#include "ingame_ui/CloseGameOverPopup.h"

#include "app/SettingStatusManager.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Popup.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/PopupCanvasManager.h"

namespace {
constexpr float kThumbsUpDelay = 0.2f;
}

void CloseGameOverPopup::Start() {
    if (!myCharactor) myCharactor = GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!m_popup) m_popup = GetComponentInParent<engine::ui::Popup>(true);
    Hud();
    if (m_popup) {
        m_popup->OnHideStarted().AddListener([this] { CloseTheGameOverPopup(); },
                                             GetLifetime().Observe());
    }
    LanguageManager::SetLanguagesToTexts(GetTransform());
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        // The lambda captures a raw this, so the call is linked to this component's lifetime and
        // must not run after it ends.
        tweens->DelayedCall(kShowSeconds, [this] { ClosePopup(); })
            .SetUpdate(engine::UpdateType::Unscaled)
            .SetLink(GetLifetime().Observe());
    }
    Invoke(
        [] {
            if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
                sound->PlaySoundEffect(SettingStatusManager::e_NoramlSoundEffect::thumbsUp, 1.0f);
            }
        },
        kThumbsUpDelay);
}

InGameUIManager* CloseGameOverPopup::Hud() {
    if (!inGameUIManager) inGameUIManager = PopupCanvasManager::FindHud(GetTransform());
    return inGameUIManager.Get();
}

void CloseGameOverPopup::CloseTheGameOverPopup() {
    // ClosePopup can arrive here twice, through the hide event and by its own direct call. The
    // flag is set before the HUD is called, so a nested call also returns.
    if (m_closed) return;
    m_closed = true;
    if (InGameUIManager* hud = Hud()) hud->ShowGameResultDrawer();
}

void CloseGameOverPopup::ClosePopup() {
    if (m_popup) m_popup->Hide();
    // Needed when there is no popup, since no hide event would then come.
    CloseTheGameOverPopup();
}
