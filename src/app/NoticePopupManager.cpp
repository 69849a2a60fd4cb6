/*
 * Two flags drive the popup: agreeNotice follows the box until the confirmation, then m_confirmed
 * locks both controls. ShowCheck redraws from them, so it has to follow each change.
 */
#include "app/NoticePopupManager.h"

#include "app/StartSceneLoader.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/util/Log.h"

void NoticePopupManager::Start() {
    ShowCheck();
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void NoticePopupManager::ShowCheck() {
    if (checkImage) checkImage->SetSprite(agreeNotice ? checkSprite : uncheckSprite);
    if (confirmButton) confirmButton->SetInteractable(agreeNotice && !m_confirmed);
}

void NoticePopupManager::CheckBoxButton() {
    if (m_confirmed) return;
    agreeNotice = !agreeNotice;
    ShowCheck();
}

void NoticePopupManager::AgreeNoticeAndStartGameButton() {
    if (!agreeNotice || m_confirmed) return;
    m_confirmed = true;
    ShowCheck();
    // Stored before the scene load is asked for, so the agreement is kept even when no loader is
    // found.
    StatisticsData::SetNoticeAgreeValue();
    if (StartSceneLoader* loader = CSingletonMono<StartSceneLoader>::newInstance()) {
        loader->StartSceneLoad();
    } else {
        engine::log::Error("the notice was agreed with no start scene to leave");
    }
}
