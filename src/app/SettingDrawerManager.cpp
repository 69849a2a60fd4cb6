/*
 * Fills in the drawer's version line, opens its outside links and passes open and close on to the
 * UiDrawer. Both references may be unset: the version line is then skipped and the drawer calls do
 * nothing.
 */
#include "app/SettingDrawerManager.h"

#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "platform/Links.h"
#include "services/VersionManager.h"

void SettingDrawerManager::Start() {
    if (VersionManager::GetCurrentGameVersion().empty()) VersionManager::SetCurrentGameVersion();
    // The word is translated on its own: the whole text with its number is in no table.
    if (versionText) {
        versionText->SetText(LanguageManager::GetSpecificWordToTexts("Version ") +
                             VersionManager::GetCurrentGameVersion());
    }
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void SettingDrawerManager::LinkToMoreGame(const std::string& gameName) {
    // The click is optional; the link opens even when there is no sound manager.
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance())
        sound->PlaySoundEffect(SettingStatusManager::e_NoramlSoundEffect::normalClick);
    platform::Links::Open(CDefine::GetURLforStore(gameName, false));
}

void SettingDrawerManager::GotoFanPage() {
    platform::Links::Open(kFanPageUrl);
}

void SettingDrawerManager::GotoReviewWrite() {
    // Asks for the same address as the write button of the review follow-ups, but leaves the
    // launch state alone.
    platform::Links::Open(CDefine::GetURLOfQuillmere(true));
}

void SettingDrawerManager::GotoTermAndPolicy() {
    platform::Links::Open(kTermsAndPolicyUrl);
}

bool SettingDrawerManager::IsOpen() const {
    // A drawer still sliding counts as open, in either direction, so this turns false only once
    // closing has finished.
    return drawer && (drawer->IsOpen() || drawer->IsMoving());
}

void SettingDrawerManager::Open() {
    if (drawer) drawer->Open();
}

void SettingDrawerManager::Close() {
    if (drawer) drawer->Close();
}
