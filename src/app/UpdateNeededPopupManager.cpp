/*
 * Fills the update popup with the two version strings and opens the store page on request.
 */
#include "app/UpdateNeededPopupManager.h"

#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "platform/Links.h"
#include "services/VersionManager.h"

void UpdateNeededPopupManager::Start() {
    // Translated first, so the version values set below have the last word on their texts.
    LanguageManager::SetLanguagesToTexts(GetTransform());
    if (currentVersionValueText) {
        currentVersionValueText->SetText("v" + VersionManager::GetCurrentGameVersion());
    }
    if (remoteVersionValueText) {
        remoteVersionValueText->SetText("v" + VersionManager::GetRemoteGameVersion());
    }
}

void UpdateNeededPopupManager::MoveToMarketToUpdate() {
    platform::Links::Open(CDefine::GetURLforStore("quillmere", false));
}
