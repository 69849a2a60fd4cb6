/*
 * The base class holds the whole flow: it reads the stored state, flips it on a tap and redraws,
 * while the subclasses supply the manager calls for sound, music or vibration. The manager owns
 * the real state; m_isOn is a copy taken at each redraw.
 */
#include "app/SettingSwitchButtons.h"

#include "app/SettingStatusManager.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kSelectionVibration = 7;

}  // namespace

void SettingSwitchButton::OnEnable() {
    Show();
}

void SettingSwitchButton::ToggleButton() {
    SettingStatusManager* manager = CSingletonMono<SettingStatusManager>::newInstance();
    if (!manager) return;
    // Asked for before the write, so the request is made under the old setting even when this tap
    // switches vibration itself.
    manager->VibrateExecution(kSelectionVibration);
    // Negates the manager's value rather than m_isOn, which may be stale if the setting changed
    // since the last Show.
    Write(*manager, !Read(*manager));
    Show();
}

void SettingSwitchButton::Show() {
    SettingStatusManager* manager = CSingletonMono<SettingStatusManager>::newInstance();
    if (!manager) return;
    m_isOn = Read(*manager);
    if (label) {
        // The English phrase, such as "Music Off", is the key for the translation lookup.
        const std::string english = std::string(Word()) + (m_isOn ? " On" : " Off");
        label->SetText(LanguageManager::GetSpecificWordToTexts(english));
    }
    const std::string& icon = icons[m_isOn ? 1 : 0];
    if (buttonIcon && !icon.empty()) buttonIcon->SetSprite(icon);
}

bool SoundSettingManager::Read(SettingStatusManager& manager) {
    return manager.GetSoundSettingStatus();
}

void SoundSettingManager::Write(SettingStatusManager& manager, bool on) {
    if (on) {
        manager.SetSoundTurnOn();
    } else {
        manager.SetSoundTurnOff();
    }
}

bool MusicSettingManager::Read(SettingStatusManager& manager) {
    return manager.GetMusicSettingStatus();
}

void MusicSettingManager::Write(SettingStatusManager& manager, bool on) {
    if (on) {
        manager.SetMusicTurnOn();
    } else {
        manager.SetMusicTurnOff();
    }
}

bool VibrationSettingManager::Read(SettingStatusManager& manager) {
    return manager.GetVibrationSettingStatus();
}

void VibrationSettingManager::Write(SettingStatusManager& manager, bool on) {
    if (on) {
        manager.SetVibrationTrunOn();
    } else {
        manager.SetVibrationTrunOff();
    }
}
